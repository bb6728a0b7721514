#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/forum/PluginBoards.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kPluginBoardsUsage
    = "gw plugin-boards FORUM [--save]\n"
      "  Asks the forum's server-side plugin script (its post address in that mode) for its\n"
      "  charset and board list, with the MD5 digest of its key code, and prints the charset and\n"
      "  one \"number<TAB>name\" line per board. --save stores the boards and the charset.\n";

int runPluginBoards(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--save" }, {});
    arguments.expectPositional(1);
    store::Home::ensure();
    store::Database db;
    model::Forum forum = loadForum(db, arguments.positional()[0]);
    const auto list = forum::fetchPluginBoards(forum);
    if (!list.ok)
        throw std::runtime_error(list.error);
    std::string out = "charset\t" + list.charset + "\n";
    model::Boards boards;
    for (const auto& [number, name] : list.boards) {
        out += number + "\t" + name + "\n";
        boards.push_back({ number, name });
    }
    if (arguments.has("--save")) {
        forum.charset = list.charset;
        store::ForumStore forums(db);
        if (!forums.update(forum) || !forums.saveBoards(forum.id, boards))
            throw std::runtime_error("cannot store the boards of \"" + forum.name + "\"");
    }
    writeStandardOutput(out);
    return 0;
}

const Command pluginBoardsCommand { "plugin-boards", "ask a forum's server-side plugin for its boards",
                                    kPluginBoardsUsage, runPluginBoards };

} // namespace gw::cli
