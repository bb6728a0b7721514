#include "KeyCodeCommand.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/forum/Target.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

std::string_view KeyCodeCommand::usage() const
{
    return "gw keycode FORUM [--renew]\n"
           "  Prints the key code the forum's server-side plugin must hold ($keycode of the script).\n"
           "  --renew makes and stores a new one first; the script must then be changed to match.\n";
}

int KeyCodeCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--renew" }, {});
    arguments.expectPositional(1);
    store::Home::ensure();
    store::Database db;
    model::Forum forum = loadForum(db, arguments.positional()[0]);
    if (arguments.has("--renew")) {
        forum.keyCode = forum::createKeyCode();
        if (!store::ForumStore(db).update(forum))
            throw std::runtime_error("cannot store the key code");
    }
    writeStandardOutput(forum.keyCode + "\n");
    return 0;
}

} // namespace gw::cli
