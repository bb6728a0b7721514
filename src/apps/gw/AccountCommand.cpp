#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/text/Identity.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kAccountUsage
    = "gw account list FORUM\n"
      "gw account add FORUM USER PASSWORD\n"
      "gw account delete FORUM USER\n"
      "gw account custom FORUM USER NAME=VALUE\n"
      "  list    the forum's accounts, with whether they hold login cookies (gw login makes them)\n"
      "  add     adds the account, or changes its password\n"
      "  custom  sets a custom value of the account (an empty VALUE removes it), used by fields\n"
      "          whose value kind names it\n";

int runAccount(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    const auto& positional = arguments.positional();
    if (positional.size() < 2)
        throw UsageError("account list|add|delete|custom FORUM ...");
    store::Home::ensure();
    store::Database db;
    const int forumId = store::ForumStore(db).idOf(positional[1]).value_or(0);
    if (forumId == 0)
        throw std::runtime_error("no forum named \"" + positional[1] + "\"");
    const std::string& action = positional[0];
    store::AccountStore store(db);
    const model::Accounts accounts = store.of(forumId);
    const auto find = [&](const std::string& name) -> const model::Account* {
        for (const auto& account : accounts) {
            if (account.userName == name)
                return &account;
        }
        return nullptr;
    };
    if (action == "list") {
        arguments.expectPositional(2);
        std::string out;
        for (const auto& account : accounts)
            out += account.userName + (account.cookies.empty() ? "\tno login\n" : "\tlogged in\n");
        writeStandardOutput(out);
        return 0;
    }
    if (action == "add") {
        arguments.expectPositional(4);
        if (positional[2].empty() || positional[3].empty())
            throw UsageError("a name and a password are needed");
        const auto* existing = find(positional[2]);
        if (!store.save(existing ? existing->id : 0, forumId, positional[2], positional[3]))
            throw std::runtime_error("cannot store the account");
        return 0;
    }
    if (action == "delete") {
        arguments.expectPositional(3);
        if (!find(positional[2]))
            throw std::runtime_error("no account \"" + positional[2] + "\"");
        store.remove(forumId, positional[2]);
        return 0;
    }
    if (action == "custom") {
        arguments.expectPositional(4);
        const auto* account = find(positional[2]);
        if (!account)
            throw std::runtime_error("no account \"" + positional[2] + "\"");
        const auto equals = positional[3].find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError("NAME=VALUE");
        const std::string name = positional[3].substr(0, equals);
        const std::string value = positional[3].substr(equals + 1);
        if (value.empty())
            store.deleteValue(account->id, name);
        else
            store.saveValue(account->id, name, value);
        return 0;
    }
    throw UsageError("account list, add, delete or custom");
}

const Command accountCommand { "account", "a forum's posting accounts and their custom values", kAccountUsage,
                               runAccount };

} // namespace gw::cli
