#pragma once

#include "Database.h"

#include <chrono>
#include <string>

namespace gw::store {

// How claiming an article for posting went.
enum class ClaimResult {
    Claimed, // this collector has it now
    TakenOver, // another collector's claim was older than the timeout (it died): now this one's
    HeldByOther, // another collector is working on it
    Done, // a collector has posted it
};

struct Claim
{
    ClaimResult result = ClaimResult::Claimed;
    std::string previousOwner; // whose claim was taken over or is held
};

// Collectors sharing one database (on a server, or several processes on one file) claim an
// article before posting it, in one atomic step on its rule and its address compared without
// case: only one of them posts it. The claim is completed with the history row, or released
// when the article was not posted. A claim older than the timeout belongs to a collector that
// died and is taken over.
class Claims final
{
public:
    explicit Claims(Database& db)
        : m_db(db)
    {
    }

    Claim claim(int ruleId, const std::string& url, const std::string& owner, std::chrono::seconds timeout);
    void complete(int ruleId, const std::string& url, const std::string& owner);
    void release(int ruleId, const std::string& url, const std::string& owner);
    // This process's name in claims: host, process and start.
    static const std::string& owner();

private:
    Database& m_db;
};

} // namespace gw::store
