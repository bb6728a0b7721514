#pragma once

#include "core/model/Forum.h"

#include <functional>
#include <string>
#include <vector>

namespace gw::store {
class Database;
}

namespace gw::net {
class HttpClient;
}

namespace gw::forum {

// Who logs in: the collector refuses a forum that posts through its server-side plugin (nothing
// to log in for); the forum editor logs in all the same, to read the forum.
enum class LoginVariant { Collector, Editor };

// The forum's login page: its LoginPage resolved against its address.
std::string loginPageAddress(const model::Forum& forum);

// What a login run reports, in the texts users know; the caller shows it (the core shows nothing).
struct LoginObserver
{
    std::function<void(const std::string& text)> progress;
    std::function<void(const std::string& caption, const std::string& text)> detail;
    std::function<void(const std::string& userName, bool ok, const std::string& text)> result;
};

struct LoginSummary
{
    bool refused = false; // a forum posting through its server-side plugin needs no login
    int succeeded = 0;
    int failed = 0;
    std::string text; // the summary message
};

// One account's login on the caller's client (whose jar keeps the session for what follows):
// the login page, its form filled from the stored fields in the forum's charset, the post with
// its redirects and continuations, and — for a forum with boards — the post page opening.
struct LoginAttempt
{
    bool ok = false;
    std::string answer; // the last answer, local text
    std::string jar; // the cookie jar after the login
    std::string reason; // why it failed: no answer, the forum's words, the post page refused
};
LoginAttempt loginOnClient(store::Database& db, const model::Forum& forum, const std::string& name,
                           net::HttpClient& client);

// Logs the named accounts in one after the other with one client, and stores the cookie jar
// of every account that logged in. A request that got no answer is a failure.
LoginSummary loginAccounts(store::Database& db, const model::Forum& forum, const std::vector<std::string>& accounts,
                           LoginVariant variant, const LoginObserver& observer);

} // namespace gw::forum
