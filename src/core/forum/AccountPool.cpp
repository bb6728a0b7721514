#include "AccountPool.h"

#include "AccountLogin.h"
#include "core/store/AccountStore.h"
#include "core/store/PostLog.h"
#include "core/store/Schema.h"

#include <algorithm>
#include <ctime>

namespace gw::forum {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);

AccountPool::Clock::time_point parseLocalTime(const std::string& text)
{
    std::tm local {};
    if (text.size() < 19 || !strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &local))
        return {};
    local.tm_isdst = -1;
    return AccountPool::Clock::from_time_t(std::mktime(&local));
}

} // namespace

int waitSecondsIn(const std::string& message)
{
    // The number right before "秒" (seconds), or before " s" / "s".
    for (const std::string unit : { "秒", "s" }) {
        std::size_t at = message.find(unit);
        while (at != std::string::npos) {
            std::size_t end = at;
            while (end > 0 && message[end - 1] == ' ')
                --end;
            std::size_t start = end;
            while (start > 0 && message[start - 1] >= '0' && message[start - 1] <= '9')
                --start;
            if (start < end && end - start <= 6)
                return std::stoi(message.substr(start, end - start));
            at = message.find(unit, at + unit.size());
        }
    }
    return 0;
}

AccountPool::AccountPool(const model::Forum& forum, const model::Accounts& accounts)
    : m_forum(forum)
{
    for (const auto& account : accounts)
        m_entries.push_back({ account });
    m_day = store::nowText().substr(0, 10);
}

void AccountPool::loadUse(store::Database& db)
{
    const auto uses = store::PostLog(db).accountUses(m_forum.id);
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, use] : uses) {
        if (Entry* entry = find(name)) {
            entry->postsToday = use.postsToday;
            entry->lastUse = parseLocalTime(use.lastPost);
            entry->nextAllowed = entry->lastUse + std::chrono::seconds(std::max(0, m_forum.postInterval));
        }
    }
}

AccountPool::Entry* AccountPool::find(const std::string& userName)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return e.account.userName == userName; });
    return it == m_entries.end() ? nullptr : &*it;
}

void AccountPool::newDay()
{
    const std::string today = store::nowText().substr(0, 10);
    if (today == m_day)
        return;
    m_day = today;
    for (auto& entry : m_entries)
        entry.postsToday = 0;
}

bool AccountPool::login(store::Database& db, Entry& entry, const Say& say, std::unique_lock<std::mutex>& lock)
{
    entry.loginTried = true;
    entry.leased = true;
    const std::string name = entry.account.userName;
    if (say)
        say("用户：" + name + " 未登录，先登录");
    lock.unlock();
    LoginObserver observer;
    std::string result;
    observer.result = [&](const std::string&, bool, const std::string& text) { result = text; };
    const LoginSummary summary = loginAccounts(db, m_forum, { name }, LoginVariant::Collector, observer);
    std::optional<model::Account> fresh;
    if (summary.succeeded == 1)
        fresh = store::AccountStore(db).find(m_forum.id, name);
    lock.lock();
    entry.leased = false;
    if (say && !result.empty())
        say(result);
    if (!fresh || fresh->cookies.empty())
        return false;
    entry.account.cookies = fresh->cookies;
    return true;
}

std::optional<model::Account> AccountPool::acquire(store::Database& db, const std::function<bool()>& stopped,
                                                   const Say& say, std::string& reason)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (stopped && stopped()) {
            reason = "已停止";
            return std::nullopt;
        }
        newDay();
        const auto now = Clock::now();
        Entry* best = nullptr;
        bool waiting = false; // an account will be free later
        bool quotaUsed = false;
        bool relook = false; // the lock was let go for a login: look again
        for (auto& entry : m_entries) {
            if (entry.unusable)
                continue;
            if (entry.leased) {
                waiting = true;
                continue;
            }
            if (m_forum.dailyQuota > 0 && entry.postsToday >= m_forum.dailyQuota) {
                quotaUsed = true;
                continue;
            }
            // A REST target takes the account's key with every request: nothing to log in.
            if (entry.account.cookies.empty() && !m_forum.postsThroughApi()) {
                if (m_forum.autoLogin && !entry.loginTried) {
                    if (!login(db, entry, say, lock))
                        entry.unusable = true;
                    m_changed.notify_all();
                } else {
                    entry.unusable = true;
                    if (say)
                        say("用户：" + entry.account.userName + " 未登录，不用它发帖");
                }
                relook = true;
                break;
            }
            if (entry.nextAllowed > now) {
                waiting = true;
                continue;
            }
            if (!best || entry.lastUse < best->lastUse)
                best = &entry;
        }
        if (relook)
            continue;
        if (best) {
            best->leased = true;
            best->lastUse = now;
            return best->account;
        }
        if (!waiting) {
            reason = quotaUsed ? "所有账号今日发帖数已满" : m_entries.empty() ? "论坛没有账号" : "没有已登录的账号";
            return std::nullopt;
        }
        m_changed.wait_for(lock, kPoll);
    }
}

void AccountPool::release(const std::string& userName, Outcome outcome, int waitSeconds)
{
    {
        const std::lock_guard lock(m_mutex);
        Entry* entry = find(userName);
        if (!entry || !entry->leased)
            return;
        entry->leased = false;
        const auto now = Clock::now();
        if (outcome == Outcome::TooFast && waitSeconds > 0)
            m_learnedInterval = std::max(m_learnedInterval, waitSeconds + 1);
        const int interval = std::max({ 0, m_forum.postInterval, m_learnedInterval });
        if (outcome == Outcome::Posted) {
            ++entry->postsToday;
            entry->nextAllowed = now + std::chrono::seconds(interval);
        } else if (outcome == Outcome::TooFast) {
            // A second more than asked: the forum counts from its own clock.
            entry->nextAllowed = now + std::chrono::seconds(std::max({ waitSeconds + 1, interval, 1 }));
        }
    }
    m_changed.notify_all();
}

std::optional<std::string> AccountPool::relogin(store::Database& db, const std::string& userName, const Say& say)
{
    std::unique_lock lock(m_mutex);
    Entry* entry = find(userName);
    if (!entry || !m_forum.autoLogin || entry->loginTried)
        return std::nullopt;
    entry->account.cookies.clear();
    const bool ok = login(db, *entry, say, lock);
    entry->leased = true; // still the caller's
    if (!ok) {
        entry->unusable = true;
        return std::nullopt;
    }
    return entry->account.cookies;
}

std::optional<model::Account> AccountPool::accountOf(const std::string& userName)
{
    const std::lock_guard lock(m_mutex);
    const Entry* entry = find(userName);
    return entry ? std::optional(entry->account) : std::nullopt;
}

} // namespace gw::forum
