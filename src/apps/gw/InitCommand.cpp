/*
 * Makes sure the home folder exists and prints its path, which Home::ensure returns, so a script
 * can capture it from standard output.
 */
#include "InitCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"

namespace gw::cli {

std::string_view InitCommand::usage() const
{
    return "gw init\n"
           "  Creates the home folder ($GW_HOME, else $XDG_DATA_HOME/gleanwell) with its database and\n"
           "  settings when missing, checks it otherwise, and prints its path.\n";
}

int InitCommand::run(const std::vector<std::string>& args)
{
    Arguments(args, {}, {}).expectPositional(0);
    writeStandardOutput(store::Home::ensure().string() + "\n");
    return 0;
}

} // namespace gw::cli
