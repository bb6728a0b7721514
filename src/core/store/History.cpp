#include "History.h"

#include "Schema.h"

namespace gw::store {

void History::add(int ruleId, const std::string& url, bool attached, const std::string& content,
                  const std::string& title)
{
    Statement(m_db,
              "INSERT INTO HistoryInfo (SiteID, URL, Title, Content, Attached, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(ruleId, url, title, content, attached, nowText())
        .run();
}

bool History::contains(const std::string& url)
{
    Statement statement(m_db, "SELECT 1 FROM HistoryInfo WHERE URL = ? LIMIT 1");
    statement.bindAll(url);
    return statement.step();
}

std::optional<StoredArticle> History::find(int articleId)
{
    Statement statement(m_db, "SELECT Title, FdateTemp, URL, Content, SiteID FROM HistoryInfo WHERE ID = ?");
    statement.bindAll(articleId);
    if (!statement.step())
        return std::nullopt;
    return StoredArticle { statement.text(0), statement.text(1), statement.text(2), statement.text(3),
                           statement.integer(4) };
}

void History::remove(int articleId)
{
    Statement(m_db, "DELETE FROM HistoryInfo WHERE ID = ?").bindAll(articleId).run();
}

std::vector<HistoryEntry> History::page(int ruleId, int boundaryId, int pageSize, int direction)
{
    std::vector<HistoryEntry> page;
    Statement statement(m_db,
                        direction == 0
                            ? "SELECT ID, Title, FdateTemp FROM HistoryInfo WHERE SiteID = ? AND ID > ? "
                              "ORDER BY ID LIMIT ?"
                            : "SELECT ID, Title, FdateTemp FROM HistoryInfo WHERE ID IN "
                              "(SELECT ID FROM HistoryInfo WHERE SiteID = ? AND ID < ? ORDER BY ID DESC LIMIT ?) "
                              "ORDER BY ID");
    statement.bindAll(ruleId, boundaryId, pageSize);
    while (statement.step())
        page.push_back({ statement.integer(0), statement.text(1), statement.text(2) });
    return page;
}

int History::removeBetween(int ruleId, const std::string& first, const std::string& last)
{
    if (ruleId == 0)
        return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ?").bindAll(first, last).run();
    return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ? AND SiteID = ?")
        .bindAll(first, last, ruleId)
        .run();
}

} // namespace gw::store
