#pragma once

#include "Database.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// How a try to post an article ended (PostLog.State).
enum class PostState : int {
    Open = 0, // written before the request went out; not settled yet
    Done = 1, // the forum took it
    Refused = 2, // the forum answered with a refusal
    NotSent = 3, // nothing reached the forum (the request failed, or the article failed before it)
    Unknown = 4, // sent, but no answer told how it went: the forum may have it
};

// One try to post an article.
struct PostLogEntry
{
    int id = 0;
    int ruleId = 0;
    std::string url;
    std::string title;
    int forumId = 0;
    std::string boardId;
    std::string userName;
    PostState state = PostState::Open;
    std::string message;
    std::string date;
};

// What an account of a forum has posted today, and when it posted last ("" if never).
struct AccountUse
{
    int postsToday = 0;
    std::string lastPost;
};

// The post log: an intent written before each try to post an article, settled after it, so
// that no article is posted twice; over a connection of the owner's.
class PostLog final
{
public:
    explicit PostLog(Database& db)
        : m_db(db)
    {
    }

    // The ID of the new intent.
    int addIntent(int ruleId, const std::string& url, const std::string& title, int forumId, const std::string& boardId,
                  const std::string& userName);
    void settle(int entryId, PostState state, const std::string& message);
    // An article that failed before its post went out (no account, no post page, an error).
    void addFailure(int ruleId, const std::string& url, const std::string& title, int forumId,
                    const std::string& boardId, const std::string& userName, const std::string& message);
    // The forum took this address before (any rule), whatever the history says.
    bool postedBefore(const std::string& url);
    // Accounts by name: today's posts and the last post.
    std::vector<std::pair<std::string, AccountUse>> accountUses(int forumId);
    // The articles whose latest try did not succeed or has no known end, newest first
    // (ruleId 0: every rule).
    std::vector<PostLogEntry> failures(int ruleId, int limit);
    // The latest try of this address whose end nobody knows: the program stopped between the
    // request and its answer, or the answer never came (open or unknown).
    std::optional<PostLogEntry> openIntent(const std::string& url);

private:
    Database& m_db;
};

} // namespace gw::store
