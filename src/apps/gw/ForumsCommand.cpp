#include "ForumsCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/ForumStore.h"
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
    store::Database db;
    std::string out;
    for (const auto& forum : store::ForumStore(db).list())
        out += forum.name + "\t" + (forum.isCurrent ? "启用中" : "未使用") + "\t" + forum.kind + "\n";
    writeStandardOutput(out);
    return 0;
}

} // namespace gw::cli
