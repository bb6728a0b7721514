#pragma once

#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace gw::store {
class Database;
} // namespace gw::store

namespace gw::forum {

// The accounts of one forum shared by every posting of a run. An account posts one article at a
// time; after a post it rests for the forum's PostInterval (or longer, once a "too fast" refusal
// has named the forum's own interval), after such a refusal for as long as the forum asked; the account that rested
// longest goes next, and none goes past the forum's DailyQuota. Accounts without cookies never post as guests: they are
// logged in first when the forum allows it (AutoLogin), otherwise left out. Safe to use from many threads.
class AccountPool final
{
public:
    using Clock = std::chrono::system_clock;
    using Say = std::function<void(const std::string& text)>;

    AccountPool(const model::Forum& forum, const model::Accounts& accounts);
    AccountPool(const AccountPool&) = delete;
    AccountPool& operator=(const AccountPool&) = delete;

    // What the accounts posted before (the post log), so pacing and quotas hold across runs.
    void loadUse(store::Database& db);

    // Waits until an account may post and leases it. Empty, with reason set, when no account
    // can post (none logged in, every quota used) or when stopped() turns true.
    std::optional<model::Account> acquire(store::Database& db, const std::function<bool()>& stopped, const Say& say,
                                          std::string& reason);

    enum class Outcome { Posted, TooFast, Other };
    // Ends a lease; waitSeconds is how long the forum asked to wait after a "too fast" refusal.
    void release(const std::string& userName, Outcome outcome, int waitSeconds = 0);

    // Logs a leased account in again once (its cookies no longer open the post page); the new
    // cookies, or nothing when it may not or could not.
    std::optional<std::string> relogin(store::Database& db, const std::string& userName, const Say& say);

    const model::Forum& forum() const { return m_forum; }
    // The account as the pool holds it (its cookies as last had), empty for one it does not hold.
    std::optional<model::Account> accountOf(const std::string& userName);

private:
    struct Entry
    {
        model::Account account;
        bool leased = false;
        bool loginTried = false;
        bool unusable = false;
        Clock::time_point nextAllowed {};
        Clock::time_point lastUse {};
        int postsToday = 0;
    };

    Entry* find(const std::string& userName);
    void newDay();
    bool login(store::Database& db, Entry& entry, const Say& say, std::unique_lock<std::mutex>& lock);

    model::Forum m_forum;
    std::vector<Entry> m_entries;
    std::string m_day;
    int m_learnedInterval = 0; // what "too fast" refusals said the forum wants, in seconds
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

// Seconds a "too fast" refusal asks for ("间隔少于 15 秒", "在3秒内"), 0 when it names none.
int waitSecondsIn(const std::string& message);

} // namespace gw::forum
