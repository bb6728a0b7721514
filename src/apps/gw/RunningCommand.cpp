#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Instances.h"

namespace gw::cli {

constexpr std::string_view kRunningUsage
    = "gw running PROGRAM...\n"
      "  Prints the named programs (gwcollect, gwmon, boardwright, shrinkwell, freshen) that run\n"
      "  for this user and home, one a line. Exit status 0 when any of them runs, 1 when none.\n";

int runRunning(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    if (arguments.positional().empty())
        throw UsageError("name at least one program");
    std::string out;
    for (const auto& program : arguments.positional()) {
        if (store::isProgramRunning(program))
            out += program + "\n";
    }
    writeStandardOutput(out);
    return out.empty() ? 1 : 0;
}

const Command runningCommand { "running", "say which programs of the suite are running", kRunningUsage, runRunning };

} // namespace gw::cli
