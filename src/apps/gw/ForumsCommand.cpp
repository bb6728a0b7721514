#include "ForumsCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"

namespace gw::cli {

std::string_view ForumsCommand::usage() const
{
    return "gw forums\n"
           "  Lists the target forums, one per line: name, \"启用中\" (in use) or \"未使用\", type,\n"
           "  separated by tabs.\n";
}

int ForumsCommand::run(const std::vector<std::string>& args)
{
    Arguments(args, {}, {}).expectPositional(0);
    store::Home::ensure();
    store::TDM_DB db;
    std::string out;
    for (const auto& [name, state, type] : db.initSiteList())
        out += name + "\t" + state + "\t" + type + "\n";
    writeStandardOutput(out);
    return 0;
}

} // namespace gw::cli
