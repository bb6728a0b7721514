#include "DM_history.h"

#include "Home.h"
#include "Schema.h"

namespace gw::store {

TDM_history::TDM_history()
    : TDM_history(Home::databasePath())
{
}

TDM_history::TDM_history(const std::filesystem::path& databaseFile)
    : m_db(databaseFile)
{
}

bool TDM_history::AddHistory(int ruleId, const std::string& url, bool attached, const std::string& content,
                             const std::string& title)
{
    Statement(m_db,
              "INSERT INTO HistoryInfo (SiteID, URL, Title, Content, Attached, FdateTemp) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(ruleId, url, title, content, attached, nowText())
        .run();
    return true;
}

bool TDM_history::HistoryExists(const std::string& url)
{
    Statement statement(m_db, "SELECT 1 FROM HistoryInfo WHERE URL = ? LIMIT 1");
    statement.bindAll(url);
    return statement.step();
}

bool TDM_history::GetHistory(int articleId, THistoryArticle& article)
{
    Statement statement(m_db, "SELECT Title, FdateTemp, URL, Content FROM HistoryInfo WHERE ID = ?");
    statement.bindAll(articleId);
    if (!statement.step())
        return false;
    article = { statement.text(0), statement.text(1), statement.text(2), statement.text(3) };
    return true;
}

bool TDM_history::DeleteHistory(int articleId)
{
    Statement(m_db, "DELETE FROM HistoryInfo WHERE ID = ?").bindAll(articleId).run();
    return true;
}

int TDM_history::GetHistoryPage(int ruleId, int boundaryId, int pageSize, int direction,
                                std::vector<THistoryEntry>& page)
{
    page.clear();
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
        last = page.back().ID;
    }
    return last;
}

bool TDM_history::AddAttachHistory(const std::string& url, const std::string& publishUrl, const std::string& folder,
                                   const std::string& cookies, const std::string& userAgent,
                                   const std::string& fileName, const std::string& pageUrl, int ruleId)
{
    Statement(m_db,
              "INSERT INTO AttachHistory (URL, DesURL, DesFilePath, TempCookies, UserAgent, Referer, PageUrl, "
              "DesFileName, DownStat, RouleID, DownTime, UploadStat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)")
        .bindAll(url, publishUrl, folder, cookies, userAgent, pageUrl, pageUrl, fileName, ruleId, nowText())
        .run();
    return true;
}

TAAttachInfo TDM_history::GetNextDownload()
{
    Statement statement(m_db,
                        "SELECT ID, URL, DesURL, DesFilePath, TempCookies, UserAgent, Referer, PageUrl, "
                        "DesFileName, DownStat, RouleID, DownTime FROM AttachHistory "
                        "WHERE DownStat = 0 ORDER BY ID DESC LIMIT 1");
    TAAttachInfo info;
    if (!statement.step()) {
        info.DownTime = nowText();
        return info;
    }
    info = { statement.integer(0), statement.text(1),    statement.text(2),     statement.text(3),
             statement.text(4),    statement.text(5),    statement.text(6),     statement.text(7),
             statement.text(8),    statement.boolean(9), statement.integer(10), statement.text(11) };
    return info;
}

void TDM_history::SetDownStat(int attachmentId, bool done)
{
    Statement(m_db, "UPDATE AttachHistory SET DownStat = ? WHERE ID = ?").bindAll(done, attachmentId).run();
}

void TDM_history::SetUploadStat(int attachmentId, bool done)
{
    Statement(m_db, "UPDATE AttachHistory SET UploadStat = ?, UploadTime = ? WHERE ID = ?")
        .bindAll(done, nowText(), attachmentId)
        .run();
}

int TDM_history::GetUploadRules(std::vector<std::pair<std::string, std::string>>& rules)
{
    Statement statement(m_db,
                        "select attachHistory.RouleID,Sitelist.title from attachHistory,sitelist where "
                        "(attachhistory.Uploadstat=False) and (attachhistory.DownStat=true) and  "
                        "(attachHistory.RouleID=sitelist.ID) group by attachHistory.RouleID,Sitelist.title");
    while (statement.step())
        rules.emplace_back(std::to_string(statement.integer(0)), statement.text(1));
    return static_cast<int>(rules.size());
}

TAttachUploadInfoList TDM_history::GetUploadList(int ruleId)
{
    Statement statement(m_db,
                        "SELECT ID, DesFilePath, DesFileName, DownTime, UploadStat FROM AttachHistory "
                        "WHERE RouleID = ? AND DownStat <> 0 AND UploadStat = 0 ORDER BY ID");
    statement.bindAll(ruleId);
    TAttachUploadInfoList list;
    while (statement.step())
        list.push_back(
            { statement.integer(0), statement.text(1), statement.text(2), statement.text(3), statement.boolean(4) });
    return list;
}

int TDM_history::DeleteHistoryByDate(int ruleId, const std::string& first, const std::string& last)
{
    if (ruleId == 0)
        return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ?").bindAll(first, last).run();
    return Statement(m_db, "DELETE FROM HistoryInfo WHERE FdateTemp BETWEEN ? AND ? AND SiteID = ?")
        .bindAll(first, last, ruleId)
        .run();
}

std::vector<std::string> TDM_history::GetRuleTitles()
{
    Statement statement(m_db, "SELECT Title FROM SiteList ORDER BY ID");
    std::vector<std::string> titles;
    while (statement.step())
        titles.push_back(statement.text(0));
    return titles;
}

std::string TDM_history::GetRuleID(const std::string& title)
{
    Statement statement(m_db, "SELECT ID FROM SiteList WHERE Title = ? ORDER BY ID LIMIT 1");
    statement.bindAll(title);
    return statement.step() ? std::to_string(statement.integer(0)) : "0";
}

} // namespace gw::store
