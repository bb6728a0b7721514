// Several collectors on several "machines" (homes of their own) sharing one PostgreSQL
// database: each article reaches the forum once.
#include "../store/ServerDatabase.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "GwRunner.h"
#include "core/forum/AccountLogin.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"

#include <csignal>
#include <map>
#include <thread>

namespace {

using gwtest::gw;
using gwtest::startGw;

// Four list pages of ten links make 40 articles, the total that the tests account for.
constexpr int kListPages = 4;
constexpr int kPerPage = 10;

// The parameter is the number of collector processes that run at once. They share the database and
// the news site, and each has its own home folder.
class GwSharedServer : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp at once and the test body does not run, so m_server stays empty
        // without a configured cluster.
        if (!ServerDatabase::clusterUrl())
            GTEST_SKIP() << "no test cluster: GW_TEST_PG_URL is not set (scripts/test starts one)";
        m_server = std::make_unique<ServerDatabase>();
        ::setenv("GW_DATABASE_URL", m_server->url().c_str(), 1);
        // The routes are registered before the server starts, and the environment variable is
        // already set, so the Database opened below is the one on the server. The collector
        // processes inherit the same variable.
        serveSite();
        m_fixture.start();
        gw::store::Home::ensure();
        gw::store::Database db;
        const int forumId = gw::demo::storeDemoForum(db, m_fixture.url("/forum"));
        gw::model::Rule rule;
        rule.title = "共享规则";
        rule.listUrl = m_fixture.url("/shared/list_1.html");
        rule.forumId = forumId;
        rule.boardId = 7;
        rule.charset = "UTF-8";
        // The basics are saved first because that yields the id under which saveDetails() stores
        // the rest.
        rule.id = gw::store::RuleStore(db).saveBasics(rule);
        rule.listStart = gw::demo::DemoSource::kListStart;
        rule.listEnd = gw::demo::DemoSource::kListEnd;
        // The links are written as art/1.html, without a leading slash. They pass this filter once
        // they are resolved to /shared/art/1.html.
        rule.linkMustContain = "/art/";
        rule.listPaging = 1;
        // The next-page link has single quotes and the article links double ones, so this marker
        // cannot match an article. On page 1 the text between the two markers is list_2.html.
        rule.listNextStart = "<a href='";
        rule.listNextEnd = "'>下一页";
        rule.titleStart = "<h1>";
        rule.titleEnd = "</h1>";
        rule.bodyStart = gw::demo::DemoSource::kBodyStart;
        rule.bodyEnd = gw::demo::DemoSource::kBodyEnd;
        gw::store::RuleStore(db).saveDetails(rule);
        // Done once here with the shared database, before a collector starts; the collectors
        // themselves are started with collect alone.
        gw::forum::loginAccounts(db, gw::store::ForumStore(db).findByName("演示论坛").value_or(gw::model::Forum {}),
                                 { "alice", "bob" }, gw::forum::LoginVariant::Collector, {});
    }

    // The variable would outlive the test in this process, and GwDatabaseCopy counts on beginning
    // with the SQLite file of its own home.
    void TearDown() override { ::unsetenv("GW_DATABASE_URL"); }

    void serveSite()
    {
        m_fixture.server().Get(R"(/shared/list_(\d+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
            const int page = std::stoi(req.matches[1]);
            std::string html = "<meta charset=utf-8>" + std::string(gw::demo::DemoSource::kListStart);
            for (int k = 1; k <= kPerPage; ++k) {
                // Numbers run on across pages: page 3 starts at (3 - 1) * 10 + 1 = 21 and page 4
                // ends at 40. No id repeats, so a subject seen twice can only be a double post.
                const std::string id = std::to_string((page - 1) * kPerPage + k);
                html += "<a href=\"art/" + id + ".html\">文章" + id + "</a>";
            }
            html += gw::demo::DemoSource::kListEnd;
            // The link stands behind the list's end marker, so it is not taken for an article. The
            // last page has none, which ends the paging.
            if (page < kListPages)
                html += "<a href='list_" + std::to_string(page + 1) + ".html'>下一页</a>";
            res.set_content(html, "text/html");
        });
        m_fixture.server().Get(R"(/shared/art/(\d+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
            // Slow enough that the collectors' work overlaps.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            const std::string id = req.matches[1];
            res.set_content("<meta charset=utf-8><h1>共享文章" + id + "</h1>" + gw::demo::DemoSource::kBodyStart
                                + "<p>第" + id + "篇的正文</p>" + gw::demo::DemoSource::kBodyEnd,
                            "text/html");
        });
    }

    // Each collector has a home of its own (settings, logs), as on a machine of its own.
    pid_t startCollector(int n)
    {
        const auto folder = m_home.root() / ("machine" + std::to_string(n));
        // The settings file is copied while GW_HOME still points to the test's main home, so each
        // collector starts from the same settings.
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(gw::store::Home::settingsPath(), folder / "SysConfig.ini");
        ::setenv("GW_HOME", folder.c_str(), 1);
        // The child takes over the environment as it is at this moment. GW_HOME is switched just
        // around the start and put back afterwards, so the test process and the next call see the
        // main home again.
        const pid_t pid = startGw({ "collect", "共享规则", "--threads", "3" }, folder / "collect.out");
        ::setenv("GW_HOME", m_home.home().c_str(), 1);
        return pid;
    }

    // Counts what the forum received and not what the collectors report. Each post body is a
    // URL-encoded form that must carry a subject field, since the lookup expects to find one.
    std::map<std::string, int> postedTimes() const
    {
        std::map<std::string, int> times;
        for (const auto& post : m_forum.posts()) {
            httplib::Params params;
            httplib::detail::parse_query_text(post.body, params);
            ++times[params.find("subject")->second];
        }
        return times;
    }

    TempHome m_home;
    // A pointer because the database can be made only after SetUp has seen that a cluster is
    // available.
    std::unique_ptr<ServerDatabase> m_server;
    gw::demo::FixtureServer m_fixture;
    // Built on m_fixture, so it has to stay below it in the class.
    gw::demo::DemoForum m_forum { m_fixture };
};

TEST_P(GwSharedServer, EveryArticleIsPostedOnceWhateverTheNumberOfCollectors)
{
    std::vector<pid_t> collectors;
    for (int n = 0; n < GetParam(); ++n)
        collectors.push_back(startCollector(n));
    // Every process is waited for before anything is counted, so no collector can still be
    // posting. A collector ended by a signal fails the check as well as one with a nonzero exit
    // code.
    for (const pid_t pid : collectors) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto times = postedTimes();
    // The size shows that no article is missing, and the loop that none came twice. Either check
    // alone would miss the other error.
    EXPECT_EQ(times.size(), static_cast<std::size_t>(kListPages * kPerPage));
    for (const auto& [subject, count] : times)
        EXPECT_EQ(count, 1) << subject;
    gw::store::Database history;
    gw::store::Statement rows(history, "SELECT COUNT(*) FROM HistoryInfo");
    ASSERT_TRUE(rows.step());
    // The history must agree with the forum: 40 rows, so collectors that met an article already
    // taken did not record it again.
    EXPECT_EQ(rows.integer(0), kListPages * kPerPage);
}

// Two collectors are the smallest case of competition; four add more overlap on the same 40
// articles.
INSTANTIATE_TEST_SUITE_P(Collectors, GwSharedServer, testing::Values(2, 4));

using GwSharedServerKill = GwSharedServer;

TEST_P(GwSharedServerKill, AKilledCollectorsArticlesAreTakenOverAndNothingIsPostedTwice)
{
    std::vector<pid_t> collectors;
    for (int n = 0; n < GetParam(); ++n)
        collectors.push_back(startCollector(n));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Six posts show that the collectors are at work while most of the 40 articles are still open,
    // so the kill falls in the middle of a run.
    while (m_forum.posts().size() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(collectors.front(), SIGKILL);
    // Exit codes are not checked here, since one process was killed. The others run to their end,
    // and reaping all of them keeps them apart from the next run.
    for (const pid_t pid : collectors)
        ::waitpid(pid, nullptr, 0);
    // What the killed one held is taken over by the next run; the post log settles what it
    // may have sent already.
    const auto again = gw({ "collect", "共享规则" });
    // An article the killed one had sent without an answer is left for the user (the demo forum
    // has no board page to read it off): the only failure allowed.
    for (std::size_t at = again.out.find("提交失败"); at != std::string::npos; at = again.out.find("提交失败", at + 1))
        EXPECT_EQ(again.out.compare(at, std::string("提交失败(未决)").size(), "提交失败(未决)"), 0) << again.out;
    // The number of subjects is not checked at this point; the sum at the end accounts for all 40
    // articles.
    const auto times = postedTimes();
    for (const auto& [subject, count] : times)
        EXPECT_EQ(count, 1) << subject;
    gw::store::Database history;
    // Killed after the forum took an article and the post log said so, but before its history
    // row: the log counts it as posted (nobody posts it again); its claim may stay open.
    gw::store::Statement loggedOnly(history,
                                    "SELECT COUNT(DISTINCT URL) FROM PostLog WHERE State = ? "
                                    "AND URL NOT IN (SELECT URL FROM HistoryInfo)");
    // Counts addresses and not log rows, because an article may have several rows. Those already
    // in the history are left out, so the sum below does not count them twice.
    loggedOnly.bindAll(static_cast<int>(gw::store::PostState::Done));
    ASSERT_TRUE(loggedOnly.step());
    gw::store::Statement open(history, "SELECT COUNT(*) FROM ArticleClaim WHERE State = 0");
    ASSERT_TRUE(open.step());
    // A claim may stay open only for an article that is logged as posted but has no history row.
    // More open claims than that would mean articles held by a process that no longer exists.
    EXPECT_LE(open.integer(0), loggedOnly.integer(0)) << "claims left behind";
    // The three groups have to add up to the whole site: for instance 38 in the history, 1 only
    // logged and 1 reported as failed make 40.
    gw::store::Statement rows(history, "SELECT COUNT(*) FROM HistoryInfo");
    ASSERT_TRUE(rows.step());
    // Every article is in the history, logged as posted, or reported for the user to settle.
    EXPECT_EQ(static_cast<std::size_t>(rows.integer(0) + loggedOnly.integer(0))
                  + gw::store::PostLog(history).failures(0, 100).size(),
              static_cast<std::size_t>(kListPages * kPerPage))
        << again.out;
}

// The alias gives this test a suite name of its own, so it runs with 3 collectors and not also
// with the 2 and 4 of the suite above.
INSTANTIATE_TEST_SUITE_P(Collectors, GwSharedServerKill, testing::Values(3));

TEST(GwDatabaseSetting, TheSettingChoosesTheServerAndNeverShowsOrStoresItsPassword)
{
    if (!ServerDatabase::clusterUrl())
        GTEST_SKIP() << "no test cluster: GW_TEST_PG_URL is not set (scripts/test starts one)";
    TempHome home;
    ServerDatabase server;
    gw::store::Home::ensure();
    // The cluster trusts local connections: the password is carried, never checked.
    const std::string url = std::string(server.url()).replace(13, 3, "gw:pw-in-address@");
    ASSERT_EQ(gw({ "settings", "set", "Database.URL", url }).status, 0);
    const auto status = gw({ "db", "status" });
    ASSERT_EQ(status.status, 0) << status.err;
    // GW_DATABASE_URL is not set in this test, so the server can only have been chosen through the
    // saved setting.
    EXPECT_NE(status.out.find("backend\tpostgresql\n"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find("gw:***@"), std::string::npos) << status.out;
    EXPECT_EQ(status.out.find("pw-in-address"), std::string::npos) << status.out;
    // Searches the raw bytes of the settings file, so the password would be found under whatever
    // key it stood.
    EXPECT_EQ(TempHome::readBytes(gw::store::Home::settingsPath()).find("pw-in-address"), std::string::npos);
}

// A home's data goes to a server and comes back whole: every row, with bytes left as they were.
TEST(GwDatabaseCopy, AHomeMovesToTheServerAndBack)
{
    if (!ServerDatabase::clusterUrl())
        GTEST_SKIP() << "no test cluster: GW_TEST_PG_URL is not set (scripts/test starts one)";
    TempHome home;
    ServerDatabase target;
    gw::store::Home::ensure();
    // These bytes are not valid UTF-8, so a copy that treated the page as text would alter or
    // refuse it.
    const std::string gbkPage = "<h1>\xB1\xEA\xCC\xE2</h1>"; // 标题 in GBK: not UTF-8
    {
        gw::store::Database db;
        // The addresses are only stored; this test starts no web server. The block closes its
        // databases before the gw processes open them.
        const int forumId = gw::demo::storeDemoForum(db, "http://127.0.0.1:1/forum");
        const int ruleId = gw::demo::storeDemoRule(db, forumId, "http://127.0.0.1:1");
        gw::store::Database history;
        (gw::store::History(history).add(ruleId, "http://127.0.0.1:1/news/art/1.html", false, "<p>正文</p>", "第一篇"),
         true);
        gw::store::RuleSamples(db).add(
            { .ruleId = ruleId, .kind = "content", .url = "u", .pages = { { "u", "h", gbkPage } } });
    }
    const auto before = gw({ "db", "status" });
    ASSERT_EQ(before.status, 0) << before.err;
    EXPECT_NE(before.out.find("backend\tsqlite\n"), std::string::npos) << before.out;

    const auto copied = gw({ "db", "copy", "--to", target.url() });
    ASSERT_EQ(copied.status, 0) << copied.err;
    EXPECT_NE(copied.out.find("copied\tHistoryInfo\t1\n"), std::string::npos) << copied.out;
    // A second copy into the same target must be refused, or rows would be mixed with those
    // already there.
    const auto again = gw({ "db", "copy", "--to", target.url() });
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("already holds data"), std::string::npos) << again.err;

    ::setenv("GW_DATABASE_URL", target.url().c_str(), 1);
    const auto onServer = gw({ "db", "status" });
    EXPECT_NE(onServer.out.find("backend\tpostgresql\n"), std::string::npos) << onServer.out;
    // Cuts the report from its row counts to the end, because the lines before name the backend
    // and differ by design. Without that label substr() would throw and fail the test.
    const auto rows = [](const std::string& status) { return status.substr(status.find("rows\t")); };
    EXPECT_EQ(rows(onServer.out), rows(before.out));
    // New rows continue after the copied identities.
    {
        // The variable now points to the server, so this row is added there, next to the copied
        // one. It shows up in the count after the copy back.
        gw::store::Database history;
        EXPECT_TRUE(
            (gw::store::History(history).add(1, "http://127.0.0.1:1/news/art/2.html", false, "x", "第二篇"), true));
    }
    ::unsetenv("GW_DATABASE_URL");

    // Back into a new home's file.
    const auto second = home.root() / "second";
    std::filesystem::create_directories(second);
    ::setenv("GW_HOME", second.c_str(), 1);
    const auto back = gw({ "db", "copy", "--from", target.url() });
    ASSERT_EQ(back.status, 0) << back.err;
    // One row was copied to the server and one was added there, so two come back.
    EXPECT_NE(back.out.find("copied\tHistoryInfo\t2\n"), std::string::npos) << back.out;
    // The server variable is unset and GW_HOME names the second folder, so this opens the file
    // that the copy has just filled.
    gw::store::Database db;
    // The id is looked up by title. An unknown title gives 0, and the size check then ends the
    // test before an element is read.
    const auto samples = gw::store::RuleSamples(db).list(gw::store::RuleStore(db).idOf("演示规则").value_or(0), true);
    ASSERT_EQ(samples.size(), 1u);
    ASSERT_EQ(samples[0].pages.size(), 1u);
    // Compared byte for byte after the way to the server and back.
    EXPECT_EQ(samples[0].pages[0].page, gbkPage);
}

} // namespace
