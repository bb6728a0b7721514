#include "AttachmentQueue.h"

#include "Schema.h"

#include <algorithm>

namespace gw::store {

namespace {

constexpr const char* kAttachColumns = "ID, URL, DesURL, DesFilePath, TempCookies, UserAgent, Referer, PageUrl, "
                                       "DesFileName, DownStat, RouleID, DownTime";

QueuedAttachment attachInfo(Statement& statement)
{
    return { statement.integer(0), statement.text(1),    statement.text(2),     statement.text(3),
             statement.text(4),    statement.text(5),    statement.text(6),     statement.text(7),
             statement.text(8),    statement.boolean(9), statement.integer(10), statement.text(11) };
}

} // namespace

void AttachmentQueue::add(const std::string& url, const std::string& publishUrl, const std::string& folder,
                          const std::string& cookies, const std::string& userAgent, const std::string& fileName,
                          const std::string& pageUrl, int ruleId)
{
    Statement(m_db,
              "INSERT INTO AttachHistory (URL, DesURL, DesFilePath, TempCookies, UserAgent, Referer, PageUrl, "
              "DesFileName, DownStat, RouleID, DownTime, UploadStat) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0)")
        .bindAll(url, publishUrl, folder, cookies, userAgent, pageUrl, pageUrl, fileName, ruleId, nowText())
        .run();
}

std::optional<QueuedAttachment> AttachmentQueue::nextDownload(int below)
{
    // Rows waiting for a retry, and those the monitor gave up on, are not due.
    Statement statement(m_db,
                        std::string("SELECT ") + kAttachColumns
                            + " FROM AttachHistory WHERE DownStat = 0 AND GaveUp = 0 AND RetryAt <= ? "
                              "AND (? = 0 OR ID < ?) ORDER BY ID DESC LIMIT 1");
    statement.bindAll(nowText(), below, below);
    if (!statement.step())
        return std::nullopt;
    return attachInfo(statement);
}

void AttachmentQueue::setDownloaded(int attachmentId, bool done)
{
    Statement(m_db, "UPDATE AttachHistory SET DownStat = ?, LastError = '', RetryAt = '' WHERE ID = ?")
        .bindAll(done, attachmentId)
        .run();
}

bool AttachmentQueue::downloadFailed(int attachmentId, const std::string& error, int maxTries,
                                     std::chrono::seconds firstDelay)
{
    Transaction transaction(m_db);
    Statement read(m_db, "SELECT DownTries FROM AttachHistory WHERE ID = ?");
    read.bindAll(attachmentId);
    if (!read.step())
        return false;
    const int tries = read.integer(0) + 1;
    read.reset();
    const bool gaveUp = maxTries > 0 && tries >= maxTries;
    // Each failure doubles the wait, up to a day.
    const auto delay
        = std::min<std::chrono::seconds>(firstDelay * (1LL << std::min(tries - 1, 20)), std::chrono::hours(24));
    Statement(m_db, "UPDATE AttachHistory SET DownTries = ?, LastError = ?, RetryAt = ?, GaveUp = ? WHERE ID = ?")
        .bindAll(tries, error, timeTextAfter(delay), gaveUp, attachmentId)
        .run();
    transaction.commit();
    return gaveUp;
}

void AttachmentQueue::setUploaded(int attachmentId, bool done)
{
    Statement(m_db, "UPDATE AttachHistory SET UploadStat = ?, UploadTime = ?, LastError = '' WHERE ID = ?")
        .bindAll(done, nowText(), attachmentId)
        .run();
}

void AttachmentQueue::uploadFailed(int attachmentId, const std::string& error)
{
    Statement(m_db, "UPDATE AttachHistory SET LastError = ? WHERE ID = ?").bindAll(error, attachmentId).run();
}

std::vector<std::pair<int, std::string>> AttachmentQueue::uploadRules()
{
    std::vector<std::pair<int, std::string>> rules;
    Statement statement(m_db,
                        "SELECT AttachHistory.RouleID, SiteList.Title FROM AttachHistory, SiteList "
                        "WHERE AttachHistory.UploadStat = 0 AND AttachHistory.DownStat <> 0 "
                        "AND AttachHistory.RouleID = SiteList.ID GROUP BY AttachHistory.RouleID, SiteList.Title");
    while (statement.step())
        rules.emplace_back(statement.integer(0), statement.text(1));
    return rules;
}

PendingUploads AttachmentQueue::pendingUploads(int ruleId)
{
    Statement statement(m_db,
                        "SELECT ID, DesFilePath, DesFileName, DownTime, UploadStat FROM AttachHistory "
                        "WHERE RouleID = ? AND DownStat <> 0 AND UploadStat = 0 ORDER BY ID");
    statement.bindAll(ruleId);
    PendingUploads list;
    while (statement.step())
        list.push_back(
            { statement.integer(0), statement.text(1), statement.text(2), statement.text(3), statement.boolean(4) });
    return list;
}

std::vector<RuleQueue> AttachmentQueue::counts()
{
    Statement statement(m_db,
                        "SELECT a.RouleID, COALESCE(s.Title, ''), "
                        "SUM(CASE WHEN a.DownStat = 0 AND a.GaveUp = 0 THEN 1 ELSE 0 END), "
                        "SUM(CASE WHEN a.DownStat = 0 AND a.GaveUp <> 0 THEN 1 ELSE 0 END), "
                        "SUM(CASE WHEN a.DownStat <> 0 AND a.UploadStat = 0 THEN 1 ELSE 0 END), "
                        "SUM(CASE WHEN a.UploadStat <> 0 THEN 1 ELSE 0 END) "
                        "FROM AttachHistory a LEFT JOIN SiteList s ON s.ID = a.RouleID "
                        "GROUP BY a.RouleID, s.Title ORDER BY a.RouleID");
    std::vector<RuleQueue> counts;
    while (statement.step()) {
        counts.push_back({ statement.integer(0), statement.text(1), statement.integer(2), statement.integer(3),
                           statement.integer(4), statement.integer(5) });
    }
    return counts;
}

std::vector<QueueFailure> AttachmentQueue::failures(int limit)
{
    Statement statement(m_db,
                        "SELECT a.ID, a.RouleID, COALESCE(s.Title, ''), a.URL, a.DesFileName, a.DownStat, a.DownTries, "
                        "a.GaveUp, a.RetryAt, a.LastError FROM AttachHistory a "
                        "LEFT JOIN SiteList s ON s.ID = a.RouleID "
                        "WHERE a.UploadStat = 0 AND (a.GaveUp <> 0 OR a.LastError <> '') ORDER BY a.ID DESC LIMIT ?");
    statement.bindAll(limit);
    std::vector<QueueFailure> failures;
    while (statement.step()) {
        failures.push_back({ statement.integer(0), statement.integer(1), statement.text(2), statement.text(3),
                             statement.text(4), statement.boolean(5), statement.integer(6), statement.boolean(7),
                             statement.text(8), statement.text(9) });
    }
    return failures;
}

int AttachmentQueue::retry(int attachmentId)
{
    return Statement(m_db,
                     "UPDATE AttachHistory SET DownTries = 0, RetryAt = '', GaveUp = 0, LastError = '' "
                     "WHERE UploadStat = 0 AND (GaveUp <> 0 OR LastError <> '' OR DownTries > 0) "
                     "AND (? = 0 OR ID = ?)")
        .bindAll(attachmentId, attachmentId)
        .run();
}

} // namespace gw::store
