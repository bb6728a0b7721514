#include "TempHome.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Claims.h"
#include "core/store/Fingerprints.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"
#include "core/store/Schema.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace gw::store;

namespace {

class HistoryStoresTest : public testing::Test
{
protected:
    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    Database m_db;
    History m_history { m_db };
    AttachmentQueue m_queue { m_db };
    Claims m_claims { m_db };
    PostLog m_log { m_db };
};

std::vector<int> ids(const std::vector<HistoryEntry>& page)
{
    std::vector<int> out;
    for (const auto& entry : page)
        out.push_back(entry.id);
    return out;
}

TEST_F(HistoryStoresTest, DuplicateTestSpansRulesAndIgnoresCase)
{
    EXPECT_FALSE(m_history.contains("http://Site.com/a.html"));
    m_history.add(1, "http://Site.com/a.html", true, "<p>正文</p>", "标题'\"; --");
    EXPECT_TRUE(m_history.contains("http://site.com/A.HTML"));
    EXPECT_FALSE(m_history.contains("http://site.com/b.html"));

    const auto page = m_history.page(1, 0, 20, 0);
    ASSERT_FALSE(page.empty());
    const auto article = m_history.find(page[0].id);
    ASSERT_TRUE(article);
    EXPECT_EQ(article->title, "标题'\"; --");
    EXPECT_EQ(article->content, "<p>正文</p>");
    EXPECT_EQ(article->date.size(), 19u);
    EXPECT_EQ(article->ruleId, 1);
    EXPECT_FALSE(m_history.find(page[0].id + 100));
    m_history.remove(page[0].id);
    EXPECT_FALSE(m_history.contains("http://site.com/a.html"));
}

TEST_F(HistoryStoresTest, AnArticleIsClaimedByOneCollectorAtATime)
{
    using namespace std::chrono_literals;
    const std::string url = "http://site.com/News/1.html";
    EXPECT_EQ(m_claims.claim(7, url, "a", 600s).result, ClaimResult::Claimed);
    // Another collector, on its own connection; the address compared without case.
    Database otherConnection;
    Claims other(otherConnection);
    const auto held = other.claim(7, "http://SITE.com/news/1.html#top", "b", 600s);
    EXPECT_EQ(held.result, ClaimResult::HeldByOther);
    EXPECT_EQ(held.previousOwner, "a");
    EXPECT_EQ(other.claim(8, url, "b", 600s).result, ClaimResult::Claimed) << "claims are per rule";
    EXPECT_EQ(m_claims.claim(7, url, "a", 600s).result, ClaimResult::Claimed) << "its own claim";

    // Released (not posted): the next one takes it; completed: nobody does.
    other.release(7, url, "b"); // not b's: nothing happens
    EXPECT_EQ(other.claim(7, url, "b", 600s).result, ClaimResult::HeldByOther);
    m_claims.release(7, url, "a");
    EXPECT_EQ(other.claim(7, url, "b", 600s).result, ClaimResult::Claimed);
    other.complete(7, url, "b");
    other.release(7, url, "b");
    m_history.add(7, url, false, "<p>x</p>", "t");
    EXPECT_EQ(m_claims.claim(7, url, "a", 600s).result, ClaimResult::Done);
    // Deleted from the history to be collected again: claimable again.
    m_db.exec("DELETE FROM HistoryInfo");
    EXPECT_EQ(m_claims.claim(7, url, "a", 600s).result, ClaimResult::Claimed);

    // A claim older than the timeout was left by a collector that died.
    EXPECT_EQ(m_claims.claim(9, url, "dead", 600s).result, ClaimResult::Claimed);
    const auto taken = other.claim(9, url, "b", 0s);
    EXPECT_EQ(taken.result, ClaimResult::TakenOver);
    EXPECT_EQ(taken.previousOwner, "dead");
    EXPECT_EQ(m_claims.claim(9, url, "a", 600s).result, ClaimResult::HeldByOther);

    // A collector of this machine that is no longer running holds nothing, whatever the timeout.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string gone = std::string(host) + ":" + std::to_string(child) + ":1";
    EXPECT_EQ(m_claims.claim(10, url, gone, 600s).result, ClaimResult::Claimed);
    EXPECT_EQ(other.claim(10, url, "b", 600s).result, ClaimResult::TakenOver);
}

TEST_F(HistoryStoresTest, NearFingerprintsAreFoundInTheirForumAndTimeNearestFirst)
{
    Fingerprints prints(m_db);
    const std::uint64_t base = 0x0123456789abcdefULL;
    // 3 bits apart in one band, 7 bits spread over all four, 9 bits, and the same in another forum.
    const std::uint64_t three = base ^ 0x7ULL;
    const std::uint64_t seven = base ^ 0x0003000300030001ULL;
    const std::uint64_t nine = base ^ 0x000F000300030001ULL;
    prints.add({ 1, 1, "2", "http://a/1", "七", seven, "正文七" });
    prints.add({ 1, 1, "2", "http://a/2", "三", three, "正文三" });
    prints.add({ 1, 1, "2", "http://a/3", "九", nine, "正文九" });
    prints.add({ 1, 2, "2", "http://a/4", "别的论坛", base, "别的" });
    const auto titles = [](const std::vector<NearFingerprint>& near) {
        std::vector<std::string> out;
        for (const auto& each : near)
            out.push_back(each.title + ":" + std::to_string(each.distance));
        return out;
    };
    EXPECT_EQ(titles(prints.near(1, base, 7, "2000-01-01 00:00:00")), (std::vector<std::string> { "三:3", "七:7" }));
    EXPECT_EQ(titles(prints.near(1, base, 3, "2000-01-01 00:00:00")), (std::vector<std::string> { "三:3" }));
    EXPECT_EQ(titles(prints.near(1, base, 11, "2000-01-01 00:00:00")),
              (std::vector<std::string> { "三:3", "七:7", "九:9" }));
    EXPECT_EQ(prints.near(1, base, 7, "2000-01-01 00:00:00").front().body, "正文三");
    EXPECT_TRUE(prints.near(1, base, 7, timeTextAfter(std::chrono::hours(1))).empty()); // older than asked
    EXPECT_TRUE(prints.near(3, base, 7, "2000-01-01 00:00:00").empty());

    prints.holdBack(5, "http://b/1", "转载：三", prints.near(1, base, 3, "2000-01-01 00:00:00").front());
    const auto held = prints.heldBack(5);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].earlierTitle, "三");
    EXPECT_EQ(held[0].earlierUrl, "http://a/2");
    EXPECT_EQ(held[0].distance, 3);
    EXPECT_TRUE(prints.heldBack(1).empty());
}

TEST_F(HistoryStoresTest, PagesGoBothWays)
{
    for (int i = 0; i < 7; ++i) {
        m_history.add(1, "http://a/" + std::to_string(i), false, "", "t");
        m_history.add(2, "http://b/" + std::to_string(i), false, "", "t");
    }
    EXPECT_EQ(ids(m_history.page(1, 0, 3, 0)), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(ids(m_history.page(1, 5, 3, 0)), (std::vector<int> { 7, 9, 11 }));
    EXPECT_EQ(ids(m_history.page(1, 11, 3, 0)), (std::vector<int> { 13 }));
    EXPECT_TRUE(m_history.page(1, 13, 3, 0).empty());

    EXPECT_EQ(ids(m_history.page(1, 13, 3, 1)), (std::vector<int> { 7, 9, 11 }));
    EXPECT_EQ(ids(m_history.page(1, 5, 3, 1)), (std::vector<int> { 1, 3 }));
    EXPECT_TRUE(m_history.page(1, 1, 3, 1).empty());
}

TEST_F(HistoryStoresTest, AttachmentQueueIsNewestFirst)
{
    gw::model::Rule rule;
    rule.title = "规则";
    const int ruleId = RuleStore(m_db).saveBasics(rule);

    EXPECT_EQ(m_queue.nextDownload(), std::nullopt);
    m_queue.add("http://s/1.jpg", "http://p/1.jpg", "/tmp/a", "c=1", "UA", "1.jpg", "http://s/p", ruleId);
    m_queue.add("http://s/2.jpg", "http://p/2.jpg", "/tmp/a", "c=1", "UA", "2.jpg", "http://s/p", ruleId);
    m_queue.add("http://s/3.jpg", "http://p/3.jpg", "/tmp/a", "", "", "3.jpg", "", 999);
    auto next = m_queue.nextDownload();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->url, "http://s/3.jpg");
    m_queue.setDownloaded(next->id, true);
    next = m_queue.nextDownload();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->fileName, "2.jpg");
    EXPECT_EQ(next->referer, "http://s/p");
    EXPECT_EQ(next->pageUrl, "http://s/p");
    EXPECT_EQ(next->cookies, "c=1");
    m_queue.setDownloaded(next->id, true);
    m_queue.setDownloaded(12345, true); // no such row: nothing happens

    // The rule that no longer exists (999) is not listed.
    EXPECT_EQ(m_queue.uploadRules(), (std::vector<std::pair<int, std::string>> { { ruleId, "规则" } }));
    const auto uploads = m_queue.pendingUploads(ruleId);
    ASSERT_EQ(uploads.size(), 1u);
    m_queue.setUploaded(uploads[0].id, true);
    EXPECT_TRUE(m_queue.pendingUploads(ruleId).empty());
    EXPECT_TRUE(m_queue.uploadRules().empty());
}

TEST_F(HistoryStoresTest, DeleteByDateCountsAndLeavesAttachments)
{
    m_history.add(1, "http://a/1", false, "", "t");
    m_history.add(2, "http://a/2", false, "", "t");
    m_history.add(2, "http://a/3", false, "", "t");
    m_queue.add("u", "d", "f", "", "", "n", "p", 2);
    m_db.exec("UPDATE HistoryInfo SET FdateTemp = '2020-01-01 10:00:00' WHERE URL = 'http://a/3'");
    const std::string today = nowText().substr(0, 10);
    EXPECT_EQ(m_history.removeBetween(2, today + " 00:00:00", today + " 23:59:59"), 1);
    EXPECT_EQ(m_history.removeBetween(0, today + " 00:00:00", today + " 23:59:59"), 1);
    EXPECT_TRUE(m_history.contains("http://a/3"));
    EXPECT_EQ(m_history.removeBetween(0, "2020-01-01 10:00:00", "2020-01-01 10:00:00"), 1);
    EXPECT_EQ(m_queue.nextDownload()->url, "u");
}

TEST_F(HistoryStoresTest, FailedDownloadsWaitDoubleTheirDelayAndAreGivenUpVisibly)
{
    gw::model::Rule rule;
    rule.title = "规则";
    const int ruleId = RuleStore(m_db).saveBasics(rule);
    m_queue.add("http://s/old.jpg", "p", "/tmp/a", "", "", "old.jpg", "", ruleId);
    m_queue.add("http://s/new.jpg", "p", "/tmp/a", "", "", "new.jpg", "", ruleId);
    const int newest = m_queue.nextDownload()->id;

    // A failure with no delay stays due; one with a delay waits, and the older row comes next.
    EXPECT_FALSE(m_queue.downloadFailed(newest, "HTTP 404", 3, std::chrono::seconds(0)));
    EXPECT_EQ(m_queue.nextDownload()->id, newest);
    EXPECT_FALSE(m_queue.downloadFailed(newest, "timeout", 3, std::chrono::seconds(60)));
    const QueuedAttachment next = *m_queue.nextDownload();
    EXPECT_EQ(next.fileName, "old.jpg");
    EXPECT_EQ(m_queue.nextDownload(next.id), std::nullopt); // below the oldest: nothing

    auto failures = m_queue.failures(10);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].tries, 2);
    EXPECT_EQ(failures[0].lastError, "timeout");
    EXPECT_FALSE(failures[0].gaveUp);
    // The second failure waits twice the first delay.
    EXPECT_GE(failures[0].retryAt, timeTextAfter(std::chrono::seconds(118)));
    EXPECT_LE(failures[0].retryAt, timeTextAfter(std::chrono::seconds(120)));

    // The third try is the last one allowed: given up, counted apart, until retried by hand.
    EXPECT_TRUE(m_queue.downloadFailed(newest, "timeout", 3, std::chrono::seconds(0)));
    EXPECT_NE(m_queue.nextDownload()->id, newest);
    m_queue.setDownloaded(next.id, true);
    m_queue.uploadFailed(next.id, "530 Login incorrect");
    const auto counts = m_queue.counts();
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].title, "规则");
    EXPECT_EQ(counts[0].gaveUp, 1);
    EXPECT_EQ(counts[0].downloaded, 1);
    EXPECT_EQ(counts[0].waiting, 0);
    failures = m_queue.failures(10);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].gaveUp);
    EXPECT_TRUE(failures[1].downloaded);
    EXPECT_EQ(failures[1].lastError, "530 Login incorrect");

    EXPECT_EQ(m_queue.retry(newest), 1);
    EXPECT_EQ(m_queue.nextDownload()->id, newest);
    EXPECT_EQ(m_queue.retry(newest), 0); // nothing failed any more
    // A success forgets the error.
    m_queue.setUploaded(next.id, true);
    EXPECT_TRUE(m_queue.failures(10).empty());
    EXPECT_EQ(m_queue.counts()[0].uploaded, 1);
}

TEST_F(HistoryStoresTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kRows = 300;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int status = 0;
            try {
                Database own;
                for (int i = 0; i < kRows; ++i)
                    History(own).add(c, "http://p" + std::to_string(c) + "/" + std::to_string(i), false, "", "t");
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
    }
    // The parent writes too, through its own connection.
    for (int i = 0; i < kRows; ++i)
        m_history.add(9, "http://parent/" + std::to_string(i), false, "", "t");
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Statement count(m_db, "SELECT COUNT(DISTINCT URL) FROM HistoryInfo");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 3 * kRows);
}

// The road after a killed run, by ten workers at once: the claims of a collector that is gone
// are taken over, open intents read and settled, articles recorded. A write never fails as
// "database is locked" (a read left open across a write did, after another worker's commit).
TEST_F(HistoryStoresTest, TenWorkersTakingOverADeadCollectorsArticlesNeverMeetALockedDatabase)
{
    constexpr int kArticles = 60;
    constexpr int kWorkers = 10;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const std::string dead = std::string(host) + ":999999:1"; // no such process
    const auto url = [](int i) { return "http://site/" + std::to_string(i) + ".html"; };
    for (int i = 0; i < kArticles; ++i) {
        ASSERT_EQ(m_claims.claim(7, url(i), dead, std::chrono::hours(1)).result, ClaimResult::Claimed);
        m_log.addIntent(7, url(i), "标题" + std::to_string(i), 1, "3", "alice");
    }
    std::atomic<int> takenOver { 0 };
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            try {
                Database own;
                Claims claims(own);
                PostLog log(own);
                const std::string owner = "worker" + std::to_string(w);
                for (int k = 0; k < kArticles; ++k) {
                    const int i = (k + w * 7) % kArticles; // each starts elsewhere: they meet
                    const auto claim = claims.claim(7, url(i), owner, std::chrono::hours(1));
                    if (claim.result != ClaimResult::TakenOver && claim.result != ClaimResult::Claimed)
                        continue;
                    ++takenOver;
                    if (const auto open = log.openIntent(url(i)))
                        log.settle(open->id, PostState::Done, "论坛上已有");
                    History(own).add(7, url(i), false, "", "标题");
                    claims.complete(7, url(i), owner);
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
    Statement open(m_db, "SELECT COUNT(*) FROM PostLog WHERE State = 0");
    ASSERT_TRUE(open.step());
    EXPECT_EQ(open.integer(0), 0);
}

} // namespace
