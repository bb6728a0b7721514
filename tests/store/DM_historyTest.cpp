#include "core/store/DM_history.h"
#include "TempHome.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/store/Schema.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace gw::store;

namespace {

class DM_historyTest : public testing::Test
{
protected:
    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    TDM_history m_history;
};

std::vector<int> ids(const std::vector<HistoryEntry>& page)
{
    std::vector<int> out;
    for (const auto& entry : page)
        out.push_back(entry.id);
    return out;
}

TEST_F(DM_historyTest, DuplicateTestSpansRulesAndIgnoresCase)
{
    EXPECT_FALSE(m_history.historyExists("http://Site.com/a.html"));
    EXPECT_TRUE(m_history.addHistory(1, "http://Site.com/a.html", true, "<p>正文</p>", "标题'\"; --"));
    EXPECT_TRUE(m_history.historyExists("http://site.com/A.HTML"));
    EXPECT_FALSE(m_history.historyExists("http://site.com/b.html"));

    std::vector<HistoryEntry> page;
    ASSERT_GT(m_history.getHistoryPage(1, 0, 20, 0, page), 0);
    StoredArticle article;
    ASSERT_TRUE(m_history.getHistory(page[0].id, article));
    EXPECT_EQ(article.title, "标题'\"; --");
    EXPECT_EQ(article.content, "<p>正文</p>");
    EXPECT_EQ(article.date.size(), 19u);
    EXPECT_FALSE(m_history.getHistory(page[0].id + 100, article));
    EXPECT_TRUE(m_history.deleteHistory(page[0].id));
    EXPECT_FALSE(m_history.historyExists("http://site.com/a.html"));
}

TEST_F(DM_historyTest, AnArticleIsClaimedByOneCollectorAtATime)
{
    using namespace std::chrono_literals;
    const std::string url = "http://site.com/News/1.html";
    EXPECT_EQ(m_history.claimArticle(7, url, "a", 600s).result, ClaimResult::Claimed);
    // Another collector, on its own connection; the address compared without case.
    TDM_history other;
    const auto held = other.claimArticle(7, "http://SITE.com/news/1.html#top", "b", 600s);
    EXPECT_EQ(held.result, ClaimResult::HeldByOther);
    EXPECT_EQ(held.previousOwner, "a");
    EXPECT_EQ(other.claimArticle(8, url, "b", 600s).result, ClaimResult::Claimed) << "claims are per rule";
    EXPECT_EQ(m_history.claimArticle(7, url, "a", 600s).result, ClaimResult::Claimed) << "its own claim";

    // Released (not posted): the next one takes it; completed: nobody does.
    other.releaseClaim(7, url, "b"); // not b's: nothing happens
    EXPECT_EQ(other.claimArticle(7, url, "b", 600s).result, ClaimResult::HeldByOther);
    m_history.releaseClaim(7, url, "a");
    EXPECT_EQ(other.claimArticle(7, url, "b", 600s).result, ClaimResult::Claimed);
    other.completeClaim(7, url, "b");
    other.releaseClaim(7, url, "b");
    m_history.addHistory(7, url, false, "<p>x</p>", "t");
    EXPECT_EQ(m_history.claimArticle(7, url, "a", 600s).result, ClaimResult::Done);
    // Deleted from the history to be collected again: claimable again.
    m_history.database().exec("DELETE FROM HistoryInfo");
    EXPECT_EQ(m_history.claimArticle(7, url, "a", 600s).result, ClaimResult::Claimed);

    // A claim older than the timeout was left by a collector that died.
    EXPECT_EQ(m_history.claimArticle(9, url, "dead", 600s).result, ClaimResult::Claimed);
    const auto taken = other.claimArticle(9, url, "b", 0s);
    EXPECT_EQ(taken.result, ClaimResult::TakenOver);
    EXPECT_EQ(taken.previousOwner, "dead");
    EXPECT_EQ(m_history.claimArticle(9, url, "a", 600s).result, ClaimResult::HeldByOther);

    // A collector of this machine that is no longer running holds nothing, whatever the timeout.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string gone = std::string(host) + ":" + std::to_string(child) + ":1";
    EXPECT_EQ(m_history.claimArticle(10, url, gone, 600s).result, ClaimResult::Claimed);
    EXPECT_EQ(other.claimArticle(10, url, "b", 600s).result, ClaimResult::TakenOver);
}

TEST_F(DM_historyTest, PagesGoBothWays)
{
    for (int i = 0; i < 7; ++i) {
        m_history.addHistory(1, "http://a/" + std::to_string(i), false, "", "t");
        m_history.addHistory(2, "http://b/" + std::to_string(i), false, "", "t");
    }
    std::vector<HistoryEntry> page;
    int last = m_history.getHistoryPage(1, 0, 3, 0, page);
    EXPECT_EQ(ids(page), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(last, 5);
    last = m_history.getHistoryPage(1, last, 3, 0, page);
    EXPECT_EQ(ids(page), (std::vector<int> { 7, 9, 11 }));
    last = m_history.getHistoryPage(1, last, 3, 0, page);
    EXPECT_EQ(ids(page), (std::vector<int> { 13 }));
    EXPECT_EQ(m_history.getHistoryPage(1, last, 3, 0, page), 0);
    EXPECT_TRUE(page.empty());

    EXPECT_EQ(m_history.getHistoryPage(1, 13, 3, 1, page), 11);
    EXPECT_EQ(ids(page), (std::vector<int> { 7, 9, 11 }));
    m_history.getHistoryPage(1, 5, 3, 1, page);
    EXPECT_EQ(ids(page), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(m_history.getHistoryPage(1, 1, 3, 1, page), 0);
    EXPECT_TRUE(page.empty());
}

TEST_F(DM_historyTest, AttachmentQueueIsNewestFirst)
{
    TDM_DB db;
    gw::model::Rule rule;
    rule.title = "规则";
    const int ruleId = db.saveBaseInfo(rule);

    EXPECT_EQ(m_history.getNextDownload().id, 0);
    m_history.addAttachHistory("http://s/1.jpg", "http://p/1.jpg", "/tmp/a", "c=1", "UA", "1.jpg", "http://s/p",
                               ruleId);
    m_history.addAttachHistory("http://s/2.jpg", "http://p/2.jpg", "/tmp/a", "c=1", "UA", "2.jpg", "http://s/p",
                               ruleId);
    m_history.addAttachHistory("http://s/3.jpg", "http://p/3.jpg", "/tmp/a", "", "", "3.jpg", "", 999);
    QueuedAttachment next = m_history.getNextDownload();
    EXPECT_EQ(next.url, "http://s/3.jpg");
    m_history.setDownStat(next.id, true);
    next = m_history.getNextDownload();
    EXPECT_EQ(next.fileName, "2.jpg");
    EXPECT_EQ(next.referer, "http://s/p");
    EXPECT_EQ(next.pageUrl, "http://s/p");
    EXPECT_EQ(next.cookies, "c=1");
    m_history.setDownStat(next.id, true);
    m_history.setDownStat(12345, true); // no such row: nothing happens

    // The rule that no longer exists (999) is not listed.
    std::vector<std::pair<std::string, std::string>> rules;
    EXPECT_EQ(m_history.getUploadRules(rules), 1);
    EXPECT_EQ(rules[0], (std::pair<std::string, std::string> { std::to_string(ruleId), "规则" }));
    const auto uploads = m_history.getUploadList(ruleId);
    ASSERT_EQ(uploads.size(), 1u);
    m_history.setUploadStat(uploads[0].id, true);
    EXPECT_TRUE(m_history.getUploadList(ruleId).empty());
    rules.clear();
    EXPECT_EQ(m_history.getUploadRules(rules), 0);
    EXPECT_EQ(m_history.getRuleTitles(), (std::vector<std::string> { "规则" }));
    EXPECT_EQ(m_history.getRuleId("规则"), std::to_string(ruleId));
    EXPECT_EQ(m_history.getRuleId("none"), "0");
}

TEST_F(DM_historyTest, DeleteByDateCountsAndLeavesAttachments)
{
    m_history.addHistory(1, "http://a/1", false, "", "t");
    m_history.addHistory(2, "http://a/2", false, "", "t");
    m_history.addHistory(2, "http://a/3", false, "", "t");
    m_history.addAttachHistory("u", "d", "f", "", "", "n", "p", 2);
    m_history.database().exec("UPDATE HistoryInfo SET FdateTemp = '2020-01-01 10:00:00' WHERE URL = 'http://a/3'");
    const std::string today = nowText().substr(0, 10);
    EXPECT_EQ(m_history.deleteHistoryByDate(2, today + " 00:00:00", today + " 23:59:59"), 1);
    EXPECT_EQ(m_history.deleteHistoryByDate(0, today + " 00:00:00", today + " 23:59:59"), 1);
    EXPECT_TRUE(m_history.historyExists("http://a/3"));
    EXPECT_EQ(m_history.deleteHistoryByDate(0, "2020-01-01 10:00:00", "2020-01-01 10:00:00"), 1);
    EXPECT_EQ(m_history.getNextDownload().url, "u");
}

TEST_F(DM_historyTest, FailedDownloadsWaitDoubleTheirDelayAndAreGivenUpVisibly)
{
    TDM_DB db;
    gw::model::Rule rule;
    rule.title = "规则";
    const int ruleId = db.saveBaseInfo(rule);
    m_history.addAttachHistory("http://s/old.jpg", "p", "/tmp/a", "", "", "old.jpg", "", ruleId);
    m_history.addAttachHistory("http://s/new.jpg", "p", "/tmp/a", "", "", "new.jpg", "", ruleId);
    const int newest = m_history.getNextDownload().id;

    // A failure with no delay stays due; one with a delay waits, and the older row comes next.
    EXPECT_FALSE(m_history.downloadFailed(newest, "HTTP 404", 3, std::chrono::seconds(0)));
    EXPECT_EQ(m_history.getNextDownload().id, newest);
    EXPECT_FALSE(m_history.downloadFailed(newest, "timeout", 3, std::chrono::seconds(60)));
    const QueuedAttachment next = m_history.getNextDownload();
    EXPECT_EQ(next.fileName, "old.jpg");
    EXPECT_EQ(m_history.getNextDownload(next.id).id, 0); // below the oldest: nothing

    auto failures = m_history.queueFailures(10);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].tries, 2);
    EXPECT_EQ(failures[0].lastError, "timeout");
    EXPECT_FALSE(failures[0].gaveUp);
    // The second failure waits twice the first delay.
    EXPECT_GE(failures[0].retryAt, timeTextAfter(std::chrono::seconds(118)));
    EXPECT_LE(failures[0].retryAt, timeTextAfter(std::chrono::seconds(120)));

    // The third try is the last one allowed: given up, counted apart, until retried by hand.
    EXPECT_TRUE(m_history.downloadFailed(newest, "timeout", 3, std::chrono::seconds(0)));
    EXPECT_NE(m_history.getNextDownload().id, newest);
    m_history.setDownStat(next.id, true);
    m_history.uploadFailed(next.id, "530 Login incorrect");
    const auto counts = m_history.queueCounts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].title, "规则");
    EXPECT_EQ(counts[0].gaveUp, 1);
    EXPECT_EQ(counts[0].downloaded, 1);
    EXPECT_EQ(counts[0].waiting, 0);
    failures = m_history.queueFailures(10);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].gaveUp);
    EXPECT_TRUE(failures[1].downloaded);
    EXPECT_EQ(failures[1].lastError, "530 Login incorrect");

    EXPECT_EQ(m_history.retryAttachments(newest), 1);
    EXPECT_EQ(m_history.getNextDownload().id, newest);
    EXPECT_EQ(m_history.retryAttachments(newest), 0); // nothing failed any more
    // A success forgets the error.
    m_history.setUploadStat(next.id, true);
    EXPECT_TRUE(m_history.queueFailures(10).empty());
    EXPECT_EQ(m_history.queueCounts()[0].uploaded, 1);
}

TEST_F(DM_historyTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kRows = 300;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int status = 0;
            try {
                TDM_history own;
                for (int i = 0; i < kRows; ++i)
                    own.addHistory(c, "http://p" + std::to_string(c) + "/" + std::to_string(i), false, "", "t");
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
    }
    // The parent writes too, through its own connection.
    for (int i = 0; i < kRows; ++i)
        m_history.addHistory(9, "http://parent/" + std::to_string(i), false, "", "t");
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Statement count(m_history.database(), "SELECT COUNT(DISTINCT URL) FROM HistoryInfo");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 3 * kRows);
}

// The road after a killed run, by ten workers at once: the claims of a collector that is gone
// are taken over, open intents read and settled, articles recorded. A write never fails as
// "database is locked" (a read left open across a write did, after another worker's commit).
TEST_F(DM_historyTest, TenWorkersTakingOverADeadCollectorsArticlesNeverMeetALockedDatabase)
{
    constexpr int kArticles = 60;
    constexpr int kWorkers = 10;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string dead = std::string(host) + ":999999:1"; // no such process
    const auto url = [](int i) { return "http://site/" + std::to_string(i) + ".html"; };
    for (int i = 0; i < kArticles; ++i) {
        ASSERT_EQ(m_history.claimArticle(7, url(i), dead, std::chrono::hours(1)).result, ClaimResult::Claimed);
        m_history.addPostIntent(7, url(i), "标题" + std::to_string(i), 1, "3", "alice");
    }
    std::atomic<int> takenOver { 0 };
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            try {
                TDM_history own;
                const std::string owner = "worker" + std::to_string(w);
                for (int k = 0; k < kArticles; ++k) {
                    const int i = (k + w * 7) % kArticles; // each starts elsewhere: they meet
                    const auto claim = own.claimArticle(7, url(i), owner, std::chrono::hours(1));
                    if (claim.result != ClaimResult::TakenOver && claim.result != ClaimResult::Claimed)
                        continue;
                    ++takenOver;
                    if (const auto open = own.openIntent(url(i)))
                        own.settlePost(open->id, PostDone, "论坛上已有");
                    own.addHistory(7, url(i), false, "", "标题");
                    own.completeClaim(7, url(i), owner);
                }
            } catch (const std::exception& error) {
                const std::lock_guard lock(errorsMutex);
                errors.push_back(error.what());
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(takenOver.load(), kArticles); // each article by one worker
    Statement open(m_history.database(), "SELECT COUNT(*) FROM PostLog WHERE State = 0");
    ASSERT_TRUE(open.step());
    EXPECT_EQ(open.integer(0), 0);
}

} // namespace
