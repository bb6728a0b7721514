#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"

namespace gw::cli {

constexpr std::string_view kInitUsage
    = "gw init\n"
      "  Creates the home folder ($GW_HOME, else $XDG_DATA_HOME/gleanwell) with its database and\n"
      "  settings when missing, checks it otherwise, and prints its path.\n";

int runInit(const std::vector<std::string>& args)
{
    Arguments(args, {}, {}).expectPositional(0);
    writeStandardOutput(store::Home::ensure().string() + "\n");
    return 0;
}

const Command initCommand { "init", "create or check the home folder and print its path", kInitUsage, runInit };

} // namespace gw::cli
