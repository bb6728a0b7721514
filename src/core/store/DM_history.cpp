/*
 * Stores, reads, pages and deletes collected articles in HistoryInfo and looks up rules in
 * SiteList. Each method binds its values to a Statement that lives no longer than the call, and
 * all of them share the one connection in m_db. No method here opens a transaction, so
 * historyExists followed by addHistory is two separate steps unless the caller holds a Transaction
 * on database().
 */
#include "DM_history.h"

#include "Home.h"
#include "Schema.h"

namespace gw::store {

TDM_history::TDM_history()
    : TDM_history(Home::databaseLocation())
{
}

TDM_history::TDM_history(const std::filesystem::path& databaseFile)
    : m_db(databaseFile)
{
}

bool TDM_history::addHistory(int ruleId, const std::string& url, bool attached, const std::string& content,
                             const std::string& title)
{
    Statement(m_db,
              "INSERT INTO HistoryInfo (SiteID, URL, Title, Content, Attached, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(ruleId, url, title, content, attached, nowText())
        .run();
    return true;
}

bool TDM_history::historyExists(const std::string& url)
{
    // Leaving the scope resets the statement even though step() stopped on a row; a read left open
    // would trip expectNoOpenReader at the next write in debug builds.
    Statement statement(m_db, "SELECT 1 FROM HistoryInfo WHERE URL = ? LIMIT 1");
    statement.bindAll(url);
    return statement.step();
}

bool TDM_history::getHistory(int articleId, StoredArticle& article)
{
    Statement statement(m_db, "SELECT Title, FdateTemp, URL, Content, SiteID FROM HistoryInfo WHERE ID = ?");
    statement.bindAll(articleId);
    if (!statement.step())
        return false;
    // Filled by position: the SELECT's column order must match the member order of StoredArticle.
    article = { statement.text(0), statement.text(1), statement.text(2), statement.text(3), statement.integer(4) };
    return true;
}

bool TDM_history::deleteHistory(int articleId)
{
    // An ID that matches no row still yields true; the count from run() is dropped.
    Statement(m_db, "DELETE FROM HistoryInfo WHERE ID = ?").bindAll(articleId).run();
    return true;
}

int TDM_history::getHistoryPage(int ruleId, int boundaryId, int pageSize, int direction,
                                std::vector<HistoryEntry>& page)
{
    page.clear();
    // Going back, the inner query takes the nearest rows in descending order and the outer one
    // turns them round: with IDs 1 to 9, boundary 8 and size 3 it picks 7, 6, 5, lists 5, 6, 7 and
    // returns 7.
    Statement statement(m_db,
                        direction == 0
                            ? "SELECT ID, Title, FdateTemp FROM HistoryInfo WHERE SiteID = ? AND ID > ? "
                              "ORDER BY ID LIMIT ?"
                            : "SELECT ID, Title, FdateTemp FROM HistoryInfo WHERE ID IN "
                              "(SELECT ID FROM HistoryInfo WHERE SiteID = ? AND ID < ? ORDER BY ID DESC LIMIT ?) "
                              "ORDER BY ID");
    statement.bindAll(ruleId, boundaryId, pageSize);
    int last = 0;
    while (statement.step()) {
        page.push_back({ statement.integer(0), statement.text(1), statement.text(2) });
        last = page.back().id;
    }
    return last;
}

int TDM_history::deleteHistoryByDate(int ruleId, const std::string& first, const std::string& last)
{
    if (ruleId == 0)
        return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ?").bindAll(first, last).run();
    return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ? AND SiteID = ?")
        .bindAll(first, last, ruleId)
        .run();
}

std::vector<std::string> TDM_history::getRuleTitles()
{
    Statement statement(m_db, "SELECT Title FROM SiteList ORDER BY ID");
    std::vector<std::string> titles;
    while (statement.step())
        titles.push_back(statement.text(0));
    return titles;
}

std::string TDM_history::getRuleId(const std::string& title)
{
    Statement statement(m_db, "SELECT ID FROM SiteList WHERE Title = ? ORDER BY ID LIMIT 1");
    statement.bindAll(title);
    // "0" means no such title, but deleteHistoryByDate takes 0 as every rule, so test for it
    // before passing it on.
    return statement.step() ? std::to_string(statement.integer(0)) : "0";
}

} // namespace gw::store
