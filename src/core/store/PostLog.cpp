#include "PostLog.h"

#include "Schema.h"

namespace gw::store {

int PostLog::addIntent(int ruleId, const std::string& url, const std::string& title, int forumId,
                       const std::string& boardId, const std::string& userName)
{
    Statement(m_db,
              "INSERT INTO PostLog (SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, '', ?)")
        .bindAll(ruleId, url, title, forumId, boardId, userName, static_cast<int>(PostState::Open), nowText())
        .run();
    return static_cast<int>(m_db.lastInsertId());
}

void PostLog::addFailure(int ruleId, const std::string& url, const std::string& title, int forumId,
                         const std::string& boardId, const std::string& userName, const std::string& message)
{
    Statement(m_db,
              "INSERT INTO PostLog (SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(ruleId, url, title, forumId, boardId, userName, static_cast<int>(PostState::NotSent), message,
                 nowText())
        .run();
}

void PostLog::settle(int entryId, PostState state, const std::string& message)
{
    Statement(m_db, "UPDATE PostLog SET State = ?, Message = ?, FdateTemp = ? WHERE ID = ?")
        .bindAll(static_cast<int>(state), message, nowText(), entryId)
        .run();
}

bool PostLog::postedBefore(const std::string& url)
{
    Statement statement(m_db, "SELECT 1 FROM PostLog WHERE URL = ? AND State = ? LIMIT 1");
    statement.bindAll(url, static_cast<int>(PostState::Done));
    return statement.step();
}

std::vector<std::pair<std::string, AccountUse>> PostLog::accountUses(int forumId)
{
    const std::string today = nowText().substr(0, 10);
    Statement statement(m_db,
                        "SELECT UserName, SUM(CASE WHEN FdateTemp >= ? THEN 1 ELSE 0 END), MAX(FdateTemp) FROM PostLog "
                        "WHERE ForumID = ? AND State = ? GROUP BY UserName");
    statement.bindAll(today, forumId, static_cast<int>(PostState::Done));
    std::vector<std::pair<std::string, AccountUse>> uses;
    while (statement.step())
        uses.push_back({ statement.text(0), { statement.integer(1), statement.text(2) } });
    return uses;
}

namespace {

constexpr const char* kEntryColumns = "ID, SiteID, URL, Title, ForumID, BoardID, UserName, State, Message, FdateTemp";

PostLogEntry entryOf(const Statement& row)
{
    return { row.integer(0), row.integer(1), row.text(2), row.text(3),
             row.integer(4), row.text(5),    row.text(6), static_cast<PostState>(row.integer(7)),
             row.text(8),    row.text(9) };
}

} // namespace

std::vector<PostLogEntry> PostLog::failures(int ruleId, int limit)
{
    // An article's latest try tells its fate: a refusal that a later try made good is no
    // failure. Posts made by hand have no address; each stands for itself.
    Statement statement(m_db,
                        std::string("SELECT ") + kEntryColumns
                            + " FROM PostLog WHERE ID IN (SELECT MAX(ID) FROM PostLog WHERE (? = 0 OR SiteID = ?) "
                              "GROUP BY SiteID, CASE WHEN URL = '' THEN CAST(ID AS TEXT) ELSE URL END) "
                              "AND State <> ? ORDER BY ID DESC LIMIT ?");
    statement.bindAll(ruleId, ruleId, static_cast<int>(PostState::Done), limit);
    std::vector<PostLogEntry> entries;
    while (statement.step())
        entries.push_back(entryOf(statement));
    return entries;
}

std::optional<PostLogEntry> PostLog::openIntent(const std::string& url)
{
    Statement statement(m_db,
                        std::string("SELECT ") + kEntryColumns
                            + " FROM PostLog WHERE URL = ? AND State IN (?, ?) ORDER BY ID DESC LIMIT 1");
    statement.bindAll(url, static_cast<int>(PostState::Open), static_cast<int>(PostState::Unknown));
    if (!statement.step())
        return std::nullopt;
    return entryOf(statement);
}

} // namespace gw::store
