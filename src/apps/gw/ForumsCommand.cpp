#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

namespace gw::cli {

constexpr std::string_view kForumsUsage
    = "gw forums\n"
      "  Lists the target forums, one per line: name, \"启用中\" (in use) or \"未使用\", type,\n"
      "  separated by tabs.\n";

int runForums(const std::vector<std::string>& args)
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

const Command forumsCommand { "forums", "list target forums", kForumsUsage, runForums };

} // namespace gw::cli
