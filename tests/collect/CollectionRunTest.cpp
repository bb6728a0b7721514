#include "core/collect/run/CollectionRun.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "core/charset/Charset.h"
#include "core/collect/run/RuleTest.h"
#include "core/forum/AccountLogin.h"
#include "core/store/DM_DB.h"
#include "core/store/DM_history.h"
#include "core/store/Home.h"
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
        fixture.server().Get("/slow/list.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<meta charset=utf-8>" + std::string(DemoSource::kListStart) + "<a href=\""
                                + silent.url("/a1") + "\">慢一</a><a href=\"" + silent.url("/a2") + "\">慢二</a>"
                                + DemoSource::kListEnd,
                            "text/html");
        });
        // Two list pages; the first holds an article that takes a second and a half to send.
        const auto article = [](const std::string& title) {
            return "<meta charset=utf-8><h1>" + title + "</h1>" + DemoSource::kBodyStart + "<p>" + title + "的正文</p>"
                + DemoSource::kBodyEnd;
        };
        fixture.server().Get(
            R"(/straggler/(list\d|repeat)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
                const std::string page = req.matches[1];
                std::string links;
                for (const auto& [address, title] : page == "list1"
                         ? std::vector<std::pair<std::string, std::string>> { { "slow", "慢" }, { "quick1", "快1" } }
                         : page == "list2"
                         ? std::vector<std::pair<std::string, std::string>> { { "quick2", "快2" }, { "quick3", "快3" } }
                         : std::vector<std::pair<std::string, std::string>> { { "slow", "慢" }, { "quick2", "快2" } })
                    links += "<a href=\"" + address + ".html\">" + title + "</a>";
                const std::string next = page == "list1" ? "<a href='" + stragglerNext + "'>下一页</a>" : "";
                res.set_content("<meta charset=utf-8>" + std::string(DemoSource::kListStart) + links
                                    + DemoSource::kListEnd + next,
                                "text/html");
            });
        fixture.server().Get(R"(/straggler/(slow|quick\d)\.html)",
                             [article](const httplib::Request& req, httplib::Response& res) {
                                 const std::string name = req.matches[1];
                                 if (name == "slow")
                                     std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                 res.set_content(article(name == "slow" ? "慢" : "快" + name.substr(5)), "text/html");
                             });
        fixture.start();
        gw::model::Forum forum { .name = "演示论坛",
                                 .url = fixture.url("/forum"),
                                 .loginPage = "login.php",
                                 .postPage = "post.php?fid={fid}",
                                 .charset = "自动识别",
                                 .postEncoding = 1,
                                 .loginMarkers = "登录成功",
                                 .postMarkers = "发帖成功" };
        ASSERT_TRUE(db.AddBBs(forum));
        forumId = std::stoi(db.GetBBsID("演示论坛"));
        gw::text::NameValueList accounts;
        accounts.append("alice", "pw-alice");
        accounts.append("bob", "pw-bob");
        db.SaveUserList(forumId, accounts);
        for (const auto& [name, value, kind] :
             std::vector<std::tuple<std::string, std::string, int>> { { "Form-loginform", "", 1 },
                                                                      { "formhash", "", 1 },
                                                                      { "username", "{username}", 2 },
                                                                      { "password", "{password}", 2 } })
            db.UpdateBBsElement(forumId, name, kind, 0, value);
        for (const auto& [name, value, kind] :
             std::vector<std::tuple<std::string, std::string, int>> { { "Form-postform", "", 1 },
                                                                      { "verify", "{parsdefault}", 1 },
                                                                      { "subject", "{ttitle}", 2 },
                                                                      { "message", "{tcontent}", 2 },
                                                                      { "source", "", 0 } })
            db.UpdateBBsElement(forumId, name, kind, 2, value);
        gw::forum::LoginAccounts(db, db.GetBBSConfig("演示论坛", false), { "alice", "bob" },
                                 gw::forum::LoginVariant::Collector, {});

        // The demo's rule, without its regular-expression replacements.
        gw::model::Rule rule
            = db.GetTSiteInfo(std::to_string(gw::demo::StoreDemoRule(db, forumId, fixture.url(""))), true);
        rule.titleReplacements.clear();
        rule.bodyReplacements.clear();
        rule.attachmentFolder = "/tmp/attachments";
        db.SaveBaseInfo(rule);
        db.SavedetailInfo(rule);
    }

    // Runs the rule to its end; returns the status lines.
    std::vector<std::string> run(CollectionOptions options = {})
    {
        gw::net::LoopDispatcher ui;
        CollectionRun collection(ui, db, "演示规则", options);
        EXPECT_TRUE(collection.Load()) << collection.Error;
        std::vector<std::string> statuses;
        // A page's last articles may still report once the next page is shown.
        std::map<int, std::vector<LinkList::Link>> pages;
        collection.OnPage = [&](int page, const std::vector<LinkList::Link>& articles) { pages[page] = articles; };
        collection.OnArticleStatus = [&](int page, int row, const std::string& status) {
            statuses.push_back(std::to_string(page) + ":" + pages[page].at(static_cast<std::size_t>(row)).text + ":"
                               + status);
        };
        collection.Start();
        EXPECT_TRUE(ui.runUntil([&] { return collection.Finished(); }, std::chrono::seconds(60)));
        return statuses;
    }

    std::string stragglerNext = "list2.html";
    TempHome home;
    std::filesystem::path homePath = gw::store::Home::ensure();
    gw::demo::SilentServer silent;
    gw::demo::FixtureServer fixture;
    gw::demo::DemoSource source { fixture };
    gw::demo::DemoForum forum { fixture };
    gw::demo::DemoPlugin plugin { fixture };
    gw::store::TDM_DB db;
    int forumId = 0;
};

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
    const auto posts = forum.posts();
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

    gw::store::TDM_history history;
    for (const auto& path :
         { "/news/art/1.html", "/news/art/2.html", "/news/art/3.html?from=list", "/news/art/5.html" })
        EXPECT_TRUE(history.HistoryExists(fixture.url(path))) << path;
    EXPECT_EQ(history.GetNextDownload().referer, fixture.url("/news/art/2.html"));
    int attachments = 0;
    for (auto next = history.GetNextDownload(); next.id != 0; next = history.GetNextDownload()) {
        EXPECT_EQ(next.folder, "/tmp/attachments");
        EXPECT_EQ(next.publishUrl.find("http://img.example.org/up/"), 0u);
        history.SetDownStat(next.id, true);
        ++attachments;
    }
    EXPECT_EQ(attachments, 2);
    std::vector<gw::store::HistoryEntry> page;
    history.GetHistoryPage(std::stoi(db.GetResNameOrID("演示规则", false)), 0, 20, 0, page);
    ASSERT_EQ(page.size(), 4u);

    // A second run posts nothing new.
    const int probes = source.attachmentProbes();
    const auto again = run();
    EXPECT_EQ(forum.posts().size(), 4u);
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& s) { return s.ends_with(":数据已存在..."); }),
              4);
    EXPECT_EQ(source.attachmentProbes(), probes);
}

TEST_F(CollectionRunTest, AFailedPostRecordsNothing)
{
    gw::model::Forum config;
    db.GetSiteInfo("演示论坛", config);
    config.postMarkers = "永远不会出现";
    db.EditBBSConfig(config);
    const auto statuses = run({ .MaxPages = 1 });
    EXPECT_EQ(
        std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":提交失败(检测)"); }),
        3);
    gw::store::TDM_history history;
    EXPECT_FALSE(history.HistoryExists(fixture.url("/news/art/1.html")));
    EXPECT_EQ(history.GetNextDownload().id, 0);
}

TEST_F(CollectionRunTest, ServerSidePluginGetsTheArticleAsXml)
{
    gw::model::Forum config;
    db.GetSiteInfo("演示论坛", config);
    config.usesPlugin = true;
    config.postPage = fixture.url("/plugin.php");
    config.keyCode = gw::demo::DemoPlugin::kKeyCode;
    db.EditBBSConfig(config);
    run({ .MaxPages = 1 });
    const auto articles = plugin.articles();
    ASSERT_EQ(articles.size(), 3u);
    for (const auto& xml : articles) {
        EXPECT_NE(xml.find("<KeyCode><![CDATA[" + gw::demo::DemoPlugin::digest(gw::demo::DemoPlugin::kKeyCode)),
                  std::string::npos);
        EXPECT_NE(xml.find("<TargetBoard><![CDATA[7]]></TargetBoard>"), std::string::npos);
        EXPECT_NE(xml.find("<来源><![CDATA[新华社]]></来源>"), std::string::npos) << xml;
    }
    EXPECT_TRUE(forum.posts().empty());
}

TEST_F(CollectionRunTest, ValuesReachTheForumInItsCharset)
{
    gw::model::Forum config;
    db.GetSiteInfo("演示论坛", config);
    config.charset = "BIG5";
    db.EditBBSConfig(config);
    run({ .MaxPages = 1 });
    const auto posts = forum.posts();
    ASSERT_FALSE(posts.empty());
    // The form values left as BIG5 bytes: Traditional characters.
    const std::string subject = decoded(posts[0].body, "subject");
    EXPECT_EQ(gw::charset::Big5ToGb(subject, false).find("[轉載]"), 0u) << subject;

    config.charset = "UTF-8";
    db.EditBBSConfig(config);
    gw::store::TDM_history history;
    history.database().exec("DELETE FROM HistoryInfo");
    run({ .MaxPages = 1 });
    EXPECT_EQ(decoded(forum.posts().back().body, "subject").find("[转载]"), 0u);
}

TEST_F(CollectionRunTest, APostingDelayRunsOneWorker)
{
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则", { .threadMax = 5, .postDelay = 1, .MaxPages = 1 });
    ASSERT_TRUE(collection.Load());
    int inFlight = 0;
    int most = 0;
    collection.OnArticleStatus = [&](int, int, const std::string& status) {
        if (status == "下载中...")
            most = std::max(most, ++inFlight);
        else if (status == "提交完成" || status.starts_with("提交失败") || status == "内容为空")
            --inFlight;
    };
    collection.Start();
    ASSERT_TRUE(ui.runUntil([&] { return collection.Finished(); }, std::chrono::seconds(60)));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(collection.DoneCount, 3);
}

TEST_F(CollectionRunTest, StopEndsARunWithTransfersInFlight)
{
    gw::model::Rule rule = db.GetTSiteInfo("演示规则", false);
    rule.listUrl = fixture.url("/slow/list.html");
    db.SaveBaseInfo(rule);
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则", { .threadMax = 2 });
    ASSERT_TRUE(collection.Load());
    bool downloading = false;
    collection.OnArticleStatus = [&](int, int, const std::string& status) { downloading |= status == "下载中..."; };
    collection.Start();
    ASSERT_TRUE(ui.runUntil([&] { return downloading; }, std::chrono::seconds(20)));
    const auto started = std::chrono::steady_clock::now();
    collection.Stop();
    ASSERT_TRUE(ui.runUntil([&] { return collection.Finished(); }, std::chrono::seconds(10)));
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
    gw::model::Rule rule = db.GetTSiteInfo("演示规则", false);
    rule.listUrl = fixture.url("/straggler/list1.html");
    db.SaveBaseInfo(rule);
    const auto statuses = run({ .threadMax = 2 });
    const auto posted = subjects(forum);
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
    gw::model::Rule rule = db.GetTSiteInfo("演示规则", false);
    rule.listUrl = fixture.url("/straggler/list1.html");
    db.SaveBaseInfo(rule);
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则", { .threadMax = 2 });
    ASSERT_TRUE(collection.Load());
    collection.Start();
    ASSERT_TRUE(ui.runUntil([&] { return collection.Page == 2; }, std::chrono::seconds(20)));
    collection.Stop();
    ASSERT_TRUE(ui.runUntil([&] { return collection.Finished(); }, std::chrono::seconds(10)));
    // The slow article was cut off, not posted.
    const auto posted = subjects(forum);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "[转载]慢"), 0);
}

TEST_F(CollectionRunTest, ANextPageNamingAnArticleStillAtWorkWaitsForIt)
{
    stragglerNext = "repeat.html";
    gw::model::Rule rule = db.GetTSiteInfo("演示规则", false);
    rule.listUrl = fixture.url("/straggler/list1.html");
    db.SaveBaseInfo(rule);
    const auto statuses = run({ .threadMax = 2 });
    auto posted = subjects(forum);
    EXPECT_EQ(posted, (std::vector<std::string> { "[转载]快1", "[转载]慢", "[转载]快2" }));
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "2:慢:数据已存在..."), statuses.end());
}

TEST_F(CollectionRunTest, EveryStepOfTheRoadIsReported)
{
    const auto statuses = run({ .MaxPages = 1 });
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
    gw::model::Rule rule = db.GetTSiteInfo("演示规则", false);
    rule.bodyReplacements = gw::text::setReplacement("", "(unclosed", "x");
    db.SaveBaseInfo(rule);
    auto statuses = run({ .MaxPages = 1 });
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":分析错误"); }),
              3);
    EXPECT_EQ(std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":内容为空"); }),
              3);
    rule.bodyReplacements.clear();
    db.SaveBaseInfo(rule);

    // A processing item that fails fails its article, named; the rest of the article is not
    // posted without it.
    ASSERT_TRUE(db.SaveResLibInf({ .name = "坏处理项",
                                   .start = "(unclosed",
                                   .mode = 1,
                                   .literal = true,
                                   .action = 1,
                                   .ruleId = rule.id,
                                   .scope = 1 }));
    statuses = run({ .MaxPages = 1 });
    EXPECT_EQ(std::count_if(
                  statuses.begin(), statuses.end(),
                  [](const auto& s) { return s.find(":提交失败(处理)：处理项“坏处理项”出错：") != std::string::npos; }),
              3);
    EXPECT_TRUE(forum.posts().empty());
    EXPECT_EQ(gw::store::TDM_history().GetPostFailures(rule.id, 10).size(), 3u);
    ASSERT_TRUE(db.DeleteAResLibInf(rule.id, "坏处理项"));

    // A form address that stayed a placeholder is no address: nothing goes out.
    db.UpdateBBsElement(forumId, "Form-postform", 0, 2, "{parsdefault}");
    statuses = run({ .MaxPages = 1 });
    EXPECT_EQ(
        std::count_if(statuses.begin(), statuses.end(), [](const auto& s) { return s.ends_with(":元素匹配错误"); }), 3);
    EXPECT_TRUE(forum.posts().empty());
}

TEST_F(CollectionRunTest, AnArticleWhosePagesLinkInACircleEnds)
{
    // Page 1 links to page 2, page 2 back to page 1 and page 3 to itself.
    fixture.server().Get(R"(/circle/(\d)\.html)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string page = req.matches[1];
        const std::string next = page == "1" ? "2" : page == "2" ? "1" : "3";
        res.set_content("<meta charset=utf-8><h1>环</h1>" + std::string(DemoSource::kBodyStart) + "<p>第" + page
                            + "页</p>" + DemoSource::kBodyEnd + "<a class=next href='" + next + ".html'>下一页</a>",
                        "text/html");
    });
    for (const auto& [first, body] : { std::pair { "1", "第1页第2页" }, std::pair { "3", "第3页" } }) {
        RuleTrialWithoutForum test;
        test.Rule = db.GetTSiteInfo("演示规则", false);
        test.Rule.charset = "UTF-8";
        test.PageURL = fixture.url("/circle/" + std::string(first) + ".html");
        std::string shown;
        test.OnTestResult = [&](const std::string&, const std::string& text, const gw::model::FormFields&,
                                const std::string&, const std::string&) { shown = text; };
        test.Start();
        test.Join();
        EXPECT_EQ(gw::text::PlainReplace(shown, "\r\n", "\n"), body) << first;
    }
}

TEST_F(CollectionRunTest, ChosenArticlesInReverseOrderToAnotherBoard)
{
    gw::text::NameValueList boards;
    boards.append("8", "其他");
    db.SaveForumList(forumId, boards);
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则",
                             { .Reverse = true, .Manual = true, .RedirectForum = "演示论坛", .RedirectBoard = "其他" });
    ASSERT_TRUE(collection.Load()) << collection.Error;
    bool listed = false;
    collection.OnPage = [&](int, const std::vector<LinkList::Link>&) { listed = true; };
    collection.Start();
    ASSERT_TRUE(ui.runUntil([&] { return listed; }, std::chrono::seconds(20)));
    ASSERT_EQ(collection.Articles.size(), 3u);
    EXPECT_EQ(collection.Articles.front().address, fixture.url("/news/art/3.html?from=list")); // bottom up
    EXPECT_TRUE(forum.posts().empty()); // manual: nothing before a choice
    collection.Choose({ 0 });
    collection.Start();
    ASSERT_TRUE(
        ui.runUntil([&] { return forum.posts().size() == 1 && collection.DoneCount == 1; }, std::chrono::seconds(20)));
    EXPECT_EQ(forum.posts()[0].target, "/forum/post.php?action=new&fid=8");
    EXPECT_EQ(decoded(forum.posts()[0].body, "subject"), "[转载]文章3");
}

TEST_F(CollectionRunTest, AVbScriptExtensionWithoutLanguageIdRunsOnEveryArticle)
{
    // Settings without a LanguageID: VBScript, as shared extensions are written.
    std::ofstream(homePath / "extensions" / "Sign.ini") << "[ScriptInfo]\r\nFunctionName=Sign\r\n";
    std::ofstream(homePath / "extensions" / "Sign.script")
        << "Function Sign(text)\r\n  Sign = UCase(Left(text, 0)) & text & vbCrLf & \"-- 由 VBScript 签名\"\r\nEnd "
           "Function\r\n";
    auto rule = db.GetTSiteInfo("演示规则", false);
    rule.bodyScripts = "Sign";
    db.SaveBaseInfo(rule);
    run();
    const auto posts = forum.posts();
    ASSERT_EQ(posts.size(), 4u);
    for (const auto& post : posts)
        EXPECT_NE(decoded(post.body, "message").find("-- 由 VBScript 签名"), std::string::npos)
            << decoded(post.body, "message");
}

TEST_F(CollectionRunTest, ADatabaseThatGoesAwayIsSaidByLoad)
{
    // Everything the run needs from the database is read by Load, off a window's thread.
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则", {});
    db.database().exec("DROP TABLE BbsElementLib");
    EXPECT_FALSE(collection.Load());
    EXPECT_NE(collection.Error.find("BbsElementLib"), std::string::npos) << collection.Error;
}

TEST_F(CollectionRunTest, AManualRunWaitingForItsChoiceStopsAtOnce)
{
    gw::net::LoopDispatcher ui;
    CollectionRun collection(ui, db, "演示规则", { .Manual = true });
    ASSERT_TRUE(collection.Load()) << collection.Error;
    bool listed = false;
    collection.OnPage = [&](int, const std::vector<LinkList::Link>&) { listed = true; };
    collection.Start();
    ASSERT_TRUE(ui.runUntil([&] { return listed; }, std::chrono::seconds(20)));
    collection.Choose({ 0 });
    collection.Start();
    // The batch ends and the next page waits for its choice, with a pool never started.
    ASSERT_TRUE(ui.runUntil([&] { return collection.Page == 2 && collection.ListLoaded(); }, std::chrono::seconds(20)));
    collection.Stop();
    EXPECT_TRUE(collection.Finished());
}

} // namespace
