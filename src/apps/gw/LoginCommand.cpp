#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/forum/AccountLogin.h"
#include "core/store/AccountStore.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kLoginUsage
    = "gw login FORUM [ACCOUNT ...]\n"
      "  Logs the named accounts of the forum in (all of them when none are named), prints each\n"
      "  result and the summary, and stores the cookies of every account that logged in.\n"
      "  Exit status 1 when an account failed.\n";

int runLogin(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    if (arguments.positional().empty())
        throw UsageError("missing arguments");
    store::Home::ensure();
    store::Database db;
    const std::string& name = arguments.positional()[0];
    const model::Forum config = loadForum(db, name);
    std::vector<std::string> accounts(arguments.positional().begin() + 1, arguments.positional().end());
    if (accounts.empty()) {
        const auto names = store::AccountStore(db).userNames(config.id);
        accounts.assign(names.rbegin(), names.rend());
    }
    std::string out;
    forum::LoginObserver observer;
    observer.progress = [&](const std::string& text) { out += text + "\n"; };
    observer.result = [&](const std::string&, bool, const std::string& text) { out += text + "\n"; };
    const auto summary = forum::loginAccounts(db, config, accounts, forum::LoginVariant::Collector, observer);
    writeStandardOutput(out + summary.text + "\n");
    return summary.refused || summary.failed > 0 ? 1 : 0;
}

const Command loginCommand { "login", "log a forum's accounts in and keep their cookies", kLoginUsage, runLogin };

} // namespace gw::cli
