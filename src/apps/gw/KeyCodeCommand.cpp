#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/forum/Target.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kKeyCodeUsage
    = "gw keycode FORUM [--renew]\n"
      "  Prints the key code the forum's server-side plugin must hold ($keycode of the script).\n"
      "  --renew makes and stores a new one first; the script must then be changed to match.\n";

int runKeyCode(const std::vector<std::string>& args)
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

const Command keyCodeCommand { "keycode", "show or renew a forum's plugin key code", kKeyCodeUsage, runKeyCode };

} // namespace gw::cli
