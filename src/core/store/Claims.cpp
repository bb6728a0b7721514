#include "Claims.h"

#include "History.h"

#include "core/text/AsciiCase.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <chrono>
#include <random>

namespace gw::store {

namespace {

// Addresses compare without case, as the history's do; a fragment names no other article.
std::string claimKey(const std::string& url)
{
    return text::toAsciiLower(url.substr(0, url.find('#')));
}

std::int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A claim of a process on this machine that is no longer running: its collector was killed.
bool ownerIsGone(const std::string& owner)
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string prefix = std::string(host) + ":";
    if (!owner.starts_with(prefix))
        return false;
    const auto pid = std::atoi(owner.c_str() + prefix.size());
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) == -1 && errno == ESRCH;
}

} // namespace

const std::string& Claims::owner()
{
    static const std::string owner = [] {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        std::random_device random;
        return std::string(host) + ":" + std::to_string(::getpid()) + ":" + std::to_string(random() % 1000000);
    }();
    return owner;
}

Claim Claims::claim(int ruleId, const std::string& url, const std::string& owner, std::chrono::seconds timeout)
{
    const std::string key = claimKey(url);
    const std::int64_t now = nowSeconds();
    if (Statement(m_db,
                  "INSERT INTO ArticleClaim (SiteID, URLKey, Owner, ClaimedAt, State) VALUES (?, ?, ?, ?, 0) "
                  "ON CONFLICT (SiteID, URLKey) DO NOTHING")
            .bindAll(ruleId, key, owner, now)
            .run()
        == 1)
        return { ClaimResult::Claimed, {} };
    Statement held(m_db, "SELECT Owner, ClaimedAt, State FROM ArticleClaim WHERE SiteID = ? AND URLKey = ?");
    held.bindAll(ruleId, key);
    if (!held.step())
        return claim(ruleId, url, owner, timeout); // released meanwhile: try again
    const std::string holder = held.text(0);
    const std::int64_t claimedAt = held.integer64(1);
    const int state = held.integer(2);
    // A statement left open holds its read snapshot: a write on this connection after another
    // collector's commit would then fail at once with "database is locked", whatever the timeout.
    held.reset();
    // Compared with what was read, so that of two collectors taking over one wins.
    const auto takeOver = [&] {
        return Statement(m_db,
                         "UPDATE ArticleClaim SET Owner = ?, ClaimedAt = ?, State = 0 "
                         "WHERE SiteID = ? AND URLKey = ? AND State = ? AND Owner = ? AND ClaimedAt = ?")
                   .bindAll(owner, now, ruleId, key, state, holder, claimedAt)
                   .run()
            == 1;
    };
    if (state != 0) {
        // Posted, but the user has since deleted it from the history to collect it again.
        if (!History(m_db).contains(url) && takeOver())
            return { ClaimResult::Claimed, {} };
        return { ClaimResult::Done, holder };
    }
    if (holder == owner)
        return { ClaimResult::Claimed, {} };
    if (now - claimedAt < timeout.count() && !ownerIsGone(holder))
        return { ClaimResult::HeldByOther, holder };
    return { takeOver() ? ClaimResult::TakenOver : ClaimResult::HeldByOther, holder };
}

void Claims::complete(int ruleId, const std::string& url, const std::string& owner)
{
    Statement(m_db, "UPDATE ArticleClaim SET State = 1 WHERE SiteID = ? AND URLKey = ? AND Owner = ?")
        .bindAll(ruleId, claimKey(url), owner)
        .run();
}

void Claims::release(int ruleId, const std::string& url, const std::string& owner)
{
    Statement(m_db, "DELETE FROM ArticleClaim WHERE SiteID = ? AND URLKey = ? AND Owner = ? AND State = 0")
        .bindAll(ruleId, claimKey(url), owner)
        .run();
}

} // namespace gw::store
