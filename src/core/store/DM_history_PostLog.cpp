// The post log of the collection history: one row per try to post an article.
#include "DM_history.h"

#include "Schema.h"

namespace gw::store {

// Must run before the request goes out: if the program stops in between, the row stays PostOpen
// and OpenIntent finds it. The returned ID is what SettlePost needs.
int TDM_history::AddPostIntent(int ruleId, const std::string& url, const std::string& title, int forumId,
                               const std::string& boardId, const std::string& userName)
{
    Statement(m_db,
              "INSERT INTO PostLog (SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)")
        .bindAll(ruleId, url, title, forumId, boardId, userName, static_cast<int>(PostOpen), nowText())
        .run();
    // Read straight after the insert, since another insert on this connection would change it.
    return static_cast<int>(m_db.lastInsertId());
}

// Replaces the time of the intent with that of the outcome, so AccountUses counts a post on the
// day it was settled. An unknown ID changes nothing.
void TDM_history::SettlePost(int entryId, PostState state, const std::string& message)
{
    Statement(m_db, "UPDATE PostLog SET State = ?, Message = ?, FdateTemp = ? WHERE ID = ?")
        .bindAll(static_cast<int>(state), message, nowText(), entryId)
        .run();
}

// Only PostDone counts, so refused, unsent and open tries don't mark an address as posted.
bool TDM_history::PostedBefore(const std::string& url)
{
    Statement statement(m_db, "SELECT 1 FROM PostLog WHERE URL = ? AND State = ? LIMIT 1");
    statement.bindAll(url, static_cast<int>(PostDone));
    return statement.step();
}

// Accounts without a successful post on this forum get no entry, so a missing name means no use at
// all. With two posts yesterday and one today, PostsToday is 1 and LastPost is today's time.
std::vector<std::pair<std::string, TAccountUse>> TDM_history::AccountUses(int forumId)
{
    // The first ten characters are the day. As text, every time of today sorts after it and every
    // time of yesterday before it.
    const std::string today = nowText().substr(0, 10);
    Statement statement(m_db,
                        "SELECT UserName, SUM(CASE WHEN FdateTemp >= ? THEN 1 ELSE 0 END), MAX(FdateTemp) FROM PostLog "
                        "WHERE ForumID = ? AND State = ? GROUP BY UserName");
    statement.bindAll(today, forumId, static_cast<int>(PostDone));
    std::vector<std::pair<std::string, TAccountUse>> uses;
    while (statement.step())
        uses.push_back({ statement.text(0), { statement.integer(1), statement.text(2) } });
    return uses;
}

// PostOpen rows are listed too, including a try that is still running.
std::vector<TPostLogEntry> TDM_history::GetPostFailures(int ruleId, int limit)
{
    Statement statement(m_db,
                        "SELECT ID, SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp "
                        "FROM PostLog WHERE State IN (?, ?, ?) AND (? = 0 OR SiteID = ?) ORDER BY ID DESC LIMIT ?");
    // ruleId is bound twice: once for the test against 0 that lets every rule through, once for
    // the match with SiteID.
    statement.bindAll(static_cast<int>(PostOpen), static_cast<int>(PostRefused), static_cast<int>(PostNotSent), ruleId,
                      ruleId, limit);
    std::vector<TPostLogEntry> entries;
    while (statement.step()) {
        // Read by position, so the order must follow both the SELECT list and the members of
        // TPostLogEntry; OpenIntent relies on the same order.
        entries.push_back({ statement.integer(0), statement.integer(1), statement.text(2), statement.text(3),
                            statement.integer(4), statement.text(5), statement.text(6), statement.integer(7),
                            statement.text(8), statement.text(9) });
    }
    return entries;
}

// Only the newest open try is returned; once SettlePost has closed it, an older open one for the
// same address comes up next. A try still in progress looks the same as an interrupted one, as
// both are PostOpen.
std::optional<TPostLogEntry> TDM_history::OpenIntent(const std::string& url)
{
    Statement statement(m_db,
                        "SELECT ID, SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp "
                        "FROM PostLog WHERE URL = ? AND State = ? ORDER BY ID DESC LIMIT 1");
    statement.bindAll(url, static_cast<int>(PostOpen));
    if (!statement.step())
        return std::nullopt;
    return TPostLogEntry { statement.integer(0), statement.integer(1), statement.text(2), statement.text(3),
                           statement.integer(4), statement.text(5),    statement.text(6), statement.integer(7),
                           statement.text(8),    statement.text(9) };
}

} // namespace gw::store
