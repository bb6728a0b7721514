#include "core/collect/run/CollectionRun.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "core/charset/Charset.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/RuleTrial.h"
#include "core/forum/AccountLogin.h"
#include "core/store/AccountStore.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"
#include "core/text/ReplacementList.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace gw::collect;
using gw::demo::DemoSource;

namespace {

class CollectionRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture.server().Get("/slow/list.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<meta charset=utf-8>" + std::string(DemoSource::kListStart) + "<a href=\""
                                + m_silent.url("/a1") + "\">慢一</a><a href=\"" + m_silent.url("/a2") + "\">慢二</a>"
                                + DemoSource::kListEnd,
                            "text/html");
        });
        // Two list pages; the first holds an article that takes a second and a half to send.
        const auto article = [](const std::string& title) {
            return "<meta charset=utf-8><h1>" + title + "</h1>" + DemoSource::kBodyStart + "<p>" + title + "的正文</p>"
                + DemoSource::kBodyEnd;
        };
        m_fixture.server().Get(
            R"(/straggler/(list\d|repeat)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
                const std::string page = req.matches[1];
                std::string links;
                for (const auto& [address, title] : page == "list1"
                         ? std::vector<std::pair<std::string, std::string>> { { "slow", "慢" }, { "quick1", "快1" } }
                         : page == "list2"
                         ? std::vector<std::pair<std::string, std::string>> { { "quick2", "快2" }, { "quick3", "快3" } }
                         : std::vector<std::pair<std::string, std::string>> { { "slow", "慢" }, { "quick2", "快2" } })
                    links += "<a href=\"" + address + ".html\">" + title + "</a>";
                const std::string next = page == "list1" ? "<a href='" + m_stragglerNext + "'>下一页</a>" : "";
                res.set_content("<meta charset=utf-8>" + std::string(DemoSource::kListStart) + links
                                    + DemoSource::kListEnd + next,
                                "text/html");
            });
        m_fixture.server().Get(R"(/straggler/(slow|quick\d)\.html)",
                               [article](const httplib::Request& req, httplib::Response& res) {
                                   const std::string name = req.matches[1];
                                   if (name == "slow")
                                       std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                   res.set_content(article(name == "slow" ? "慢" : "快" + name.substr(5)), "text/html");
                               });
        m_fixture.start();
        gw::model::Forum forum { .name = "演示论坛",
                                 .url = m_fixture.url("/forum"),
                                 .loginPage = "login.php",
                                 .postPage = "post.php?fid={fid}",
                                 .charset = "自动识别",
                                 .postEncoding = 1,
                                 .loginMarkers = "登录成功",
                                 .postMarkers = "发帖成功" };
        ASSERT_TRUE(m_forums.add(forum));
        m_forumId = m_forums.idOf("演示论坛").value_or(0);
        gw::text::NameValueList accounts;
        accounts.append("alice", "pw-alice");
        accounts.append("bob", "pw-bob");
        m_accounts.saveAll(m_forumId, accounts);
        for (const auto& [name, value, kind] :
             std::vector<std::tuple<std::string, std::string, int>> { { "Form-loginform", "", 1 },
                                                                      { "formhash", "", 1 },
                                                                      { "username", "{username}", 2 },
                                                                      { "password", "{password}", 2 } })
            m_forums.saveField(m_forumId, 0, name, kind, value);
        for (const auto& [name, value, kind] :
             std::vector<std::tuple<std::string, std::string, int>> { { "Form-postform", "", 1 },
                                                                      { "verify", "{parsdefault}", 1 },
                                                                      { "subject", "{ttitle}", 2 },
                                                                      { "message", "{tcontent}", 2 },
                                                                      { "source", "", 0 } })
            m_forums.saveField(m_forumId, 2, name, kind, value);
        gw::forum::loginAccounts(m_db, m_forums.findByName("演示论坛").value_or(gw::model::Forum {}),
                                 { "alice", "bob" }, gw::forum::LoginVariant::Collector, {});

        // The demo's rule, without its regular-expression replacements.
        gw::model::Rule rule
            = m_rules.find(gw::demo::storeDemoRule(m_db, m_forumId, m_fixture.url(""))).value_or(gw::model::Rule {});
        rule.titleReplacements.clear();
        rule.bodyReplacements.clear();
        rule.attachmentFolder = "/tmp/attachments";
        m_rules.saveBasics(rule);
        m_rules.saveDetails(rule);
    }

    // Runs the rule to its end; returns the status lines.
    std::vector<std::string> run(CollectionOptions options = {})
    {
        gw::tasks::LoopDispatcher ui;
        CollectionRun collection(ui, m_db, "演示规则", options);
        EXPECT_TRUE(collection.load()) << collection.error;
        std::vector<std::string> statuses;
        // A page's last articles may still report once the next page is shown.
        std::map<int, std::vector<LinkList::Link>> pages;
        collection.onPage = [&](int page, const std::vector<LinkList::Link>& articles) { pages[page] = articles; };
        const auto note = [&](int page, int row, const std::string& words) {
            statuses.push_back(std::to_string(page) + ":" + pages[page].at(static_cast<std::size_t>(row)).text + ":"
                               + words);
        };
        collection.onArticleProgress = [&](int page, int row, const gw::collect::ArticleProgress& progress) {
            note(page, row, wordsFor(progress));
        };
        collection.onArticleEnded
            = [&](int page, int row, const gw::collect::ArticleReport& report) { note(page, row, wordsFor(report)); };
        collection.start();
        EXPECT_TRUE(ui.runUntil([&] { return collection.finished(); }, std::chrono::seconds(60)));
        return statuses;
    }

    std::string m_stragglerNext = "list2.html";
    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::SilentServer m_silent;
    gw::demo::FixtureServer m_fixture;
    gw::demo::DemoSource m_source { m_fixture };
    gw::demo::DemoForum m_forum { m_fixture };
    gw::demo::DemoPlugin m_plugin { m_fixture };
    gw::store::Database m_db;
    gw::store::RuleStore m_rules { m_db };
    gw::store::ForumStore m_forums { m_db };
    gw::store::AccountStore m_accounts { m_db };
    int m_forumId = 0;
};

// Reads one field from a URL-encoded form body: for "a=1&b=2" and "b" it gives "2". A missing
// field and an empty one both give an empty string. The bytes stay in the charset they were sent
// in.
std::string decoded(const std::string& body, const std::string& name)
{
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

TEST_F(CollectionRunTest, CollectsPostsAndRecordsEveryArticleOnce)
{
    const auto statuses = run();
    const auto posts = m_forum.posts();
    ASSERT_EQ(posts.size(), 4u);
    std::map<std::string, std::string> bodies;
    for (const auto& post : posts) {
        EXPECT_EQ(post.target, "/forum/post.php?action=new&fid=7");
        bodies[decoded(post.body, "subject")] = decoded(post.body, "message");
        EXPECT_EQ(decoded(post.body, "source"), "新华社");
    }
    // Titles go through the synonyms too ("的" becomes "地").
    const std::string first = bodies.at("[转载]第一篇文章地完整标题");
    const auto p1 = first.find("第一页");
    const auto p2 = first.find("第二页");
    const auto p3 = first.find("第三页");
    EXPECT_TRUE(p1 < p2 && p2 < p3) << first;
    const std::string second = bodies.at("[转载]第二篇");
    EXPECT_EQ(second.find("广告"), std::string::npos);
    EXPECT_NE(second.find("外国地图片"), std::string::npos) << second; // synonyms
    EXPECT_NE(second.find("[img]http://img.example.org/up/"), std::string::npos) << second;
    EXPECT_NE(second.find("[url=http://img.example.org/up/"), std::string::npos) << second;
    EXPECT_NE(second.find(".rar]下载附件[/url]"), std::string::npos) << second;

    gw::store::Database history;
    for (const auto& path :
         { "/news/art/1.html", "/news/art/2.html", "/news/art/3.html?from=list", "/news/art/5.html" })
        EXPECT_TRUE(gw::store::History(history).contains(m_fixture.url(path))) << path;
    EXPECT_EQ(gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).referer,
              m_fixture.url("/news/art/2.html"));
    int attachments = 0;
    for (auto next = gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {});
         next.id != 0;
         next = gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {})) {
        EXPECT_EQ(next.folder, "/tmp/attachments");
        EXPECT_EQ(next.publishUrl.find("http://img.example.org/up/"), 0u);
        gw::store::AttachmentQueue(history).setDownloaded(next.id, true);
        ++attachments;
    }
    EXPECT_EQ(attachments, 2);
    const auto page = gw::store::History(history).page(*m_rules.idOf("演示规则"), 0, 20, 0);
    ASSERT_EQ(page.size(), 4u);

    // A second run posts nothing new.
    const int probes = m_source.attachmentProbes();
    const auto again = run();
    EXPECT_EQ(m_forum.posts().size(), 4u);
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& s) { return s.ends_with(":数据已存在..."); }),
              4);
    EXPECT_EQ(m_source.attachmentProbes(), probes);
}

TEST_F(CollectionRunTest, AFailedPostRecordsNothing)
{
    gw::model::Forum config = *m_forums.findByName("演示论坛");
    config.postMarkers = "永远不会出现";
    m_forums.update(config);
    const auto statuses = run({ .maxPages = 1 });
    EXPECT_EQ(
        std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":提交失败(检测)"); }),
        3);
    gw::store::Database history;
    EXPECT_FALSE(gw::store::History(history).contains(m_fixture.url("/news/art/1.html")));
    EXPECT_EQ(gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).id, 0);
}

// The forum took the post, the history row could not be written: the post log's try stays open
// with it (one commit for both), and the next run asks the forum instead of posting again.
TEST_F(CollectionRunTest, APostWhoseRecordFailsIsNotPostedAgain)
{
    refuseInserts(m_db, "HistoryInfo", "1");
    const auto statuses = run({ .maxPages = 1 });
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(),
                            [](const auto& s) { return s.find(":提交完成，记录失败") != std::string::npos; }),
              3);
    ASSERT_EQ(m_forum.posts().size(), 3u);
    gw::store::Database db;
    EXPECT_TRUE(gw::store::PostLog(db).openIntent(m_fixture.url("/news/art/1.html")));
    EXPECT_FALSE(gw::store::PostLog(db).postedBefore(m_fixture.url("/news/art/1.html")));
    EXPECT_EQ(gw::store::AttachmentQueue(db).nextDownload().value_or(gw::store::QueuedAttachment {}).id, 0);

    db.exec("DROP TRIGGER refuse");
    const auto again = run({ .maxPages = 1 });
    EXPECT_EQ(m_forum.posts().size(), 3u);
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& s) { return s.ends_with(":提交完成"); }), 0);
}

TEST_F(CollectionRunTest, ServerSidePluginGetsTheArticleAsXml)
{
    gw::model::Forum config = *m_forums.findByName("演示论坛");
    config.usesPlugin = true;
    config.postPage = m_fixture.url("/plugin.php");
    config.keyCode = gw::demo::DemoPlugin::kKeyCode;
    m_forums.update(config);
    run({ .maxPages = 1 });
    const auto articles = m_plugin.articles();
    ASSERT_EQ(articles.size(), 3u);
    for (const auto& xml : articles) {
        EXPECT_NE(xml.find("<KeyCode><![CDATA[" + gw::demo::DemoPlugin::digest(gw::demo::DemoPlugin::kKeyCode)),
                  std::string::npos);
        EXPECT_NE(xml.find("<TargetBoard><![CDATA[7]]></TargetBoard>"), std::string::npos);
        EXPECT_NE(xml.find("<来源><![CDATA[新华社]]></来源>"), std::string::npos) << xml;
    }
    EXPECT_TRUE(m_forum.posts().empty());
}

TEST_F(CollectionRunTest, ValuesReachTheForumInItsCharset)
{
    gw::model::Forum config = *m_forums.findByName("演示论坛");
    config.charset = "BIG5";
    m_forums.update(config);
    run({ .maxPages = 1 });
    const auto posts = m_forum.posts();
    ASSERT_FALSE(posts.empty());
    // The form values left as BIG5 bytes: Traditional characters.
    const std::string subject = decoded(posts[0].body, "subject");
    EXPECT_EQ(gw::charset::big5ToGb(subject, false).find("[轉載]"), 0u) << subject;

    config.charset = "UTF-8";
    m_forums.update(config);
    gw::store::Database history;
    history.exec("DELETE FROM HistoryInfo");
    run({ .maxPages = 1 });
    EXPECT_EQ(decoded(m_forum.posts().back().body, "subject").find("[转载]"), 0u);
}

TEST_F(CollectionRunTest, APostingDelayRunsOneWorker)
{
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则", { .threadMax = 5, .postDelay = 1, .maxPages = 1 });
    ASSERT_TRUE(collection.load());
    int inFlight = 0;
    int most = 0;
    collection.onArticleProgress = [&](int, int, const gw::collect::ArticleProgress& progress) {
        if (progress.stage == gw::collect::ArticleStage::Fetching)
            most = std::max(most, ++inFlight);
    };
    collection.onArticleEnded = [&](int, int, const gw::collect::ArticleReport&) { --inFlight; };
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return collection.finished(); }, std::chrono::seconds(60)));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(collection.doneCount, 3);
}

TEST_F(CollectionRunTest, StopEndsARunWithTransfersInFlight)
{
    gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.listUrl = m_fixture.url("/slow/list.html");
    m_rules.saveBasics(rule);
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则", { .threadMax = 2 });
    ASSERT_TRUE(collection.load());
    bool downloading = false;
    collection.onArticleProgress = [&](int, int, const gw::collect::ArticleProgress& progress) {
        downloading |= progress.stage == gw::collect::ArticleStage::Fetching;
    };
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return downloading; }, std::chrono::seconds(20)));
    const auto started = std::chrono::steady_clock::now();
    collection.stop();
    ASSERT_TRUE(ui.runUntil([&] { return collection.finished(); }, std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

// Returns the subjects posted, in the order the forum got them.
std::vector<std::string> subjects(const gw::demo::DemoForum& forum)
{
    std::vector<std::string> out;
    for (const auto& post : forum.posts())
        out.push_back(decoded(post.body, "subject"));
    return out;
}

TEST_F(CollectionRunTest, ASlowArticleDoesNotHoldUpTheNextListPage)
{
    gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.listUrl = m_fixture.url("/straggler/list1.html");
    m_rules.saveBasics(rule);
    const auto statuses = run({ .threadMax = 2 });
    const auto posted = subjects(m_forum);
    ASSERT_EQ(posted.size(), 4u);
    // The slow article's worker is still busy; the other takes the second page's articles.
    EXPECT_EQ(posted.back(), "[转载]慢");
    const auto reported
        = [&](const std::string& line) { return std::find(statuses.begin(), statuses.end(), line) - statuses.begin(); };
    EXPECT_LT(reported("2:快2:提交完成"), reported("1:慢:提交完成"));
    EXPECT_LT(reported("2:快3:提交完成"), reported("1:慢:提交完成"));
    EXPECT_LT(reported("1:慢:提交完成"), static_cast<long>(statuses.size())) << "the run waits for its last article";
}

TEST_F(CollectionRunTest, StopEndsBothPagesAtWork)
{
    gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.listUrl = m_fixture.url("/straggler/list1.html");
    m_rules.saveBasics(rule);
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则", { .threadMax = 2 });
    ASSERT_TRUE(collection.load());
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return collection.page == 2; }, std::chrono::seconds(20)));
    collection.stop();
    ASSERT_TRUE(ui.runUntil([&] { return collection.finished(); }, std::chrono::seconds(10)));
    // The slow article was cut off, not posted.
    const auto posted = subjects(m_forum);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "[转载]慢"), 0);
}

TEST_F(CollectionRunTest, ANextPageNamingAnArticleStillAtWorkWaitsForIt)
{
    m_stragglerNext = "repeat.html";
    gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.listUrl = m_fixture.url("/straggler/list1.html");
    m_rules.saveBasics(rule);
    const auto statuses = run({ .threadMax = 2 });
    auto posted = subjects(m_forum);
    EXPECT_EQ(posted, (std::vector<std::string> { "[转载]快1", "[转载]慢", "[转载]快2" }));
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "2:慢:数据已存在..."), statuses.end());
}

TEST_F(CollectionRunTest, EveryStepOfTheRoadIsReported)
{
    const auto statuses = run({ .maxPages = 1 });
    const auto has = [&](const std::string& tail) {
        return std::any_of(statuses.begin(), statuses.end(), [&](const auto& s) { return s.ends_with(tail); });
    };
    for (const char* step : { ":下载中...", ":下载完毕", ":延时等待", ":处理数据...", ":提取分页...", ":分析数据...",
                              ":提交数据...", ":提交完成" })
        EXPECT_TRUE(has(step)) << step;
}

TEST_F(CollectionRunTest, BrokenRulesAndFormsEndInTheirOwnStatus)
{
    // A replacement that does not compile stops the analysis; the empty article is not posted.
    gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.bodyReplacements = gw::text::setReplacement("", "(unclosed", "x");
    m_rules.saveBasics(rule);
    auto statuses = run({ .maxPages = 1 });
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":分析错误"); }),
              3);
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":内容为空"); }),
              3);
    rule.bodyReplacements.clear();
    m_rules.saveBasics(rule);

    // A processing item that fails fails its article, named; the rest of the article is not
    // posted without it.
    ASSERT_TRUE(m_rules.saveItem({ .name = "坏处理项",
                                   .start = "(unclosed",
                                   .mode = 1,
                                   .literal = true,
                                   .action = 1,
                                   .ruleId = rule.id,
                                   .scope = 1 }));
    statuses = run({ .maxPages = 1 });
    EXPECT_EQ(std::count_if(
                  statuses.begin(), statuses.end(),
                  [](const auto& s) { return s.find(":提交失败(处理)：处理项“坏处理项”出错：") != std::string::npos; }),
              3);
    EXPECT_TRUE(m_forum.posts().empty());
    EXPECT_EQ(gw::store::PostLog(m_db).failures(rule.id, 10).size(), 3u);
    m_rules.deleteItem(rule.id, "坏处理项");

    // A form address that stayed a placeholder is no address: nothing goes out.
    m_forums.saveField(m_forumId, 2, "Form-postform", 0, "{parsdefault}");
    statuses = run({ .maxPages = 1 });
    EXPECT_EQ(
        std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":元素匹配错误"); }), 3);
    EXPECT_TRUE(m_forum.posts().empty());
}

TEST_F(CollectionRunTest, AnArticleWhosePagesLinkInACircleEnds)
{
    // Page 1 links to page 2, page 2 back to page 1 and page 3 to itself.
    m_fixture.server().Get(R"(/circle/(\d)\.html)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string page = req.matches[1];
        const std::string next = page == "1" ? "2" : page == "2" ? "1" : "3";
        res.set_content("<meta charset=utf-8><h1>环</h1>" + std::string(DemoSource::kBodyStart) + "<p>第" + page
                            + "页</p>" + DemoSource::kBodyEnd + "<a class=next href='" + next + ".html'>下一页</a>",
                        "text/html");
    });
    for (const auto& [first, body] : { std::pair { "1", "第1页第2页" }, std::pair { "3", "第3页" } }) {
        gw::model::Rule rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
        rule.charset = "UTF-8";
        RuleTrial test(rule, {});
        const TrialResult shown = test.run({ m_fixture.url("/circle/" + std::string(first) + ".html") });
        EXPECT_EQ(gw::text::plainReplace(shown.article.body, "\r\n", "\n"), body) << first;
    }
}

TEST_F(CollectionRunTest, ChosenArticlesInReverseOrderToAnotherBoard)
{
    m_forums.saveBoards(m_forumId, { { "8", "其他" } });
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则",
                             { .reverse = true, .manual = true, .redirectForum = "演示论坛", .redirectBoard = "其他" });
    ASSERT_TRUE(collection.load()) << collection.error;
    bool listed = false;
    collection.onPage = [&](int, const std::vector<LinkList::Link>&) { listed = true; };
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return listed; }, std::chrono::seconds(20)));
    ASSERT_EQ(collection.articles.size(), 3u);
    EXPECT_EQ(collection.articles.front().address, m_fixture.url("/news/art/3.html?from=list")); // bottom up
    EXPECT_TRUE(m_forum.posts().empty()); // manual: nothing before a choice
    collection.choose({ 0 });
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return m_forum.posts().size() == 1 && collection.doneCount == 1; },
                            std::chrono::seconds(20)));
    EXPECT_EQ(m_forum.posts()[0].target, "/forum/post.php?action=new&fid=8");
    EXPECT_EQ(decoded(m_forum.posts()[0].body, "subject"), "[转载]文章3");
}

TEST_F(CollectionRunTest, AVbScriptExtensionWithoutLanguageIdRunsOnEveryArticle)
{
    // Settings without a languageId: VBScript, as shared extensions are written.
    std::ofstream(m_homePath / "extensions" / "Sign.ini") << "[ScriptInfo]\r\nFunctionName=Sign\r\n";
    std::ofstream(m_homePath / "extensions" / "Sign.script")
        << "Function Sign(text)\r\n  Sign = UCase(Left(text, 0)) & text & vbCrLf & \"-- 由 VBScript 签名\"\r\nEnd "
           "Function\r\n";
    auto rule = m_rules.findByTitle("演示规则").value_or(gw::model::Rule {});
    rule.bodyScripts = "Sign";
    m_rules.saveBasics(rule);
    run();
    const auto posts = m_forum.posts();
    ASSERT_EQ(posts.size(), 4u);
    for (const auto& post : posts)
        EXPECT_NE(decoded(post.body, "message").find("-- 由 VBScript 签名"), std::string::npos)
            << decoded(post.body, "message");
}

TEST_F(CollectionRunTest, ADatabaseThatGoesAwayIsSaidByLoad)
{
    // Everything the run needs from the database is read by Load, off a window's thread.
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则", {});
    m_db.exec("DROP TABLE BbsElementLib");
    EXPECT_FALSE(collection.load());
    EXPECT_NE(collection.error.find("BbsElementLib"), std::string::npos) << collection.error;
}

TEST_F(CollectionRunTest, AManualRunWaitingForItsChoiceStopsAtOnce)
{
    gw::tasks::LoopDispatcher ui;
    CollectionRun collection(ui, m_db, "演示规则", { .manual = true });
    ASSERT_TRUE(collection.load()) << collection.error;
    bool listed = false;
    collection.onPage = [&](int, const std::vector<LinkList::Link>&) { listed = true; };
    collection.start();
    ASSERT_TRUE(ui.runUntil([&] { return listed; }, std::chrono::seconds(20)));
    collection.choose({ 0 });
    collection.start();
    // The batch ends and the next page waits for its choice, with a pool never started.
    ASSERT_TRUE(ui.runUntil([&] { return collection.page == 2 && collection.listLoaded(); }, std::chrono::seconds(20)));
    collection.stop();
    EXPECT_TRUE(collection.finished());
}

} // namespace
