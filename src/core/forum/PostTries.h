#pragma once

#include "AccountPool.h"
#include "PostVerdict.h"
#include "core/store/PostLog.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace gw::forum {

// The post-log entries of one run that were sent without learning how they ended. A slow forum
// may still be writing them: the run neither sends those articles again nor asks the board.
class UnsettledPosts final
{
public:
    void add(int entry)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.insert(entry);
    }
    bool contains(int entry) const
    {
        const std::lock_guard lock(m_mutex);
        return m_entries.contains(entry);
    }

private:
    mutable std::mutex m_mutex;
    std::set<int> m_entries;
};

// The post log of one article's tries: an intent written before each request goes out, settled
// once the answer is known. A try whose intent cannot be written must not go out: if its answer
// were lost, nothing would tell a later run that the forum may have the article.
class PostTries final
{
public:
    explicit PostTries(std::function<store::Database&()> database)
        : m_database(std::move(database))
    {
    }

    // Where the entries sent without a known end are noted (the run's; none: not noted).
    std::shared_ptr<UnsettledPosts> unsettled;

    struct Try
    {
        int ruleId = 0;
        std::string url;
        std::string title;
        int forumId = 0;
        std::string boardId;
        std::string account;
    };
    // False with reason set when the intent could not be written.
    bool begin(const Try& attempt, std::string& reason);
    // Settles the open intent, if any; the post log only paces accounts and lists failures, so a
    // write that fails here loses nothing the history needs.
    void settle(store::PostState state, const std::string& message);
    // Settles a success and writes what it leaves (record: the history row, the attachments) in
    // the same commit, so neither is kept without the other; throws StoreError when that could
    // not be written, and the intent stays open for a later run to look for on the forum.
    void settleDone(const std::function<void()>& record);
    // Settles the open intent as the verdict says; with none open the article failed before
    // anything went out, and a row says so (the list of failed articles shows it).
    void settleFailure(PostVerdict verdict, const std::string& message, const Try& attempt);

    static store::PostState stateOf(PostVerdict verdict);
    // How a failed try leaves its account.
    static AccountPool::Outcome outcomeOf(PostVerdict verdict)
    {
        return verdict == PostVerdict::TooFast ? AccountPool::Outcome::TooFast : AccountPool::Outcome::Other;
    }

private:
    std::function<store::Database&()> m_database;
    int m_entry = 0;
};

} // namespace gw::forum
