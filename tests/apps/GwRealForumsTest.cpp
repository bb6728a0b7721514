// gw against the recorded answers of real forums (Discuz! X3.5 in UTF-8 and GBK, PhpWind 9),
// configured by the presets a user starts from.
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "GwRunner.h"
#include "RecordedForum.h"
#include "core/charset/Charset.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"
#include "core/text/TextOps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <thread>

namespace {

using gw::test::RecordedForum;
using gwtest::gw;
using gwtest::startGw;

// One row of the table at the end of the file, from which the fixture builds a whole test setup.
// The preset is the file a user would start from, while the recording supplies the forum's side of
// the talk.
struct ForumCase
{
    const char* recording;
    const char* charset;
    // Chooses which refusal texts the tests expect, since Discuz and PhpWind word them
    // differently.
    RecordedForum::Kind kind;
    const char* preset;
    int postType; // FmPostType: 0 multipart, 1 url-encoded
};

// GoogleTest prints a parameter through this operator when it reports a case, for example
// "discuzx35-gbk/1". The post type has to be part of it because two rows share the recording
// "discuzx35-utf8".
std::ostream& operator<<(std::ostream& out, const ForumCase& c)
{
    return out << c.recording << "/" << c.postType;
}

constexpr const char* kThirdTitle = "新闻三：\"地铁\" & <公交>";

// A small GBK news site: two list pages, three articles with bold, italic, entities and lines.
void serveNews(gw::demo::FixtureServer& fixture)
{
    const auto gbk = [](const std::string& text) { return gw::charset::fromLocal(text, "GBK"); };
    const std::string head
        = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head><body>";
    const std::vector<std::pair<std::string, std::string>> articles = {
        { "新闻一：公园开放", "<p>市民前往<b>城市公园</b>赏花。</p>\n<p>园方说<em>很高兴</em>。</p>" },
        { "新闻二：图书馆", "<p>&nbsp;&nbsp;读书会（人数&lt;30）&amp; 茶水。</p>\n<p><i>欢迎</i>参加。</p>" },
        { "新闻三：&quot;地铁&quot; &amp; &lt;公交&gt;",
          "<p>票价 2 元 &amp; 起。</p>\n<p>第二段：&lt;b&gt;不加粗&lt;/b&gt; &amp;lt;</p>" },
    };
    auto& s = fixture.server();
    s.Get(R"(/news/article(\d)\.html)", [=](const httplib::Request& req, httplib::Response& res) {
        const auto& [title, body] = articles.at(std::stoul(req.matches[1]) - 1);
        res.set_content(gbk(head + "<h1 class=\"arttitle\">" + title + "</h1>\n<div id=\"artbody\">\n" + body
                            + "\n</div></body></html>"),
                        "text/html");
    });
    s.Get("/news/index.html", [=](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            gbk(head
                + "<!--list start--><a href=\"article1.html\">一</a><a href=\"article2.html\">二</a>"
                  "<!--list end--><div class=\"pages\"><a href=\"list_2.html\">下一页</a></div></body></html>"),
            "text/html");
    });
    s.Get("/news/list_2.html", [=](const httplib::Request&, httplib::Response& res) {
        res.set_content(gbk(head + "<!--list start--><a href=\"article3.html\">三</a><!--list end--></body></html>"),
                        "text/html");
    });
}

// A home with a real forum's recording and the news site, the forum described by its preset.
struct RealForumHome
{
    explicit RealForumHome(const ForumCase& c)
        : forum(fixture, c.kind, c.recording, c.charset)
    {
        serveNews(fixture);
        fixture.start();
        std::ifstream in(std::string(GW_PRESETS_DIR) + "/" + c.preset);
        document = nlohmann::json::parse(in);
        document["forum"]["BBSUrl"] = fixture.url("/");
        document["forum"]["FmPostType"] = c.postType;
        document["boards"] = nlohmann::json::array(
            { { { "Fid", 3 }, { "FCaption", "采集测试" } }, { { "Fid", 6 }, { "FCaption", "只读版块" } } });
    }

    // The forum's handlers use its recording: they end before it goes.
    ~RealForumHome() { fixture.stop(); }

    // Takes the document as an argument because one test saves an altered copy. A failed ASSERT
    // returns from this helper alone; the test that called it runs on.
    void saveForum(const nlohmann::json& doc)
    {
        const auto saved = gw({ "forum", "save", "-" }, doc.dump());
        ASSERT_EQ(saved.status, 0) << saved.err;
    }

    // The rule names its target forum by BBSNAME, so the tests call saveForum() first.
    void saveRule()
    {
        // Start and end codes cut out the text between them. From `<div class="pages"><a
        // href="list_2.html">下一页</a>` the next-page pair leaves "list_2.html". The body ends at
        // the first "</div>", which is why the articles above contain no div of their own.
        const nlohmann::json rule = { { "rule",
                                        { { "Title", "新闻" },
                                          { "SURL", fixture.url("/news/index.html") },
                                          { "CharSet", "自动识别" },
                                          { "TargetForumName", document["forum"]["BBSNAME"] },
                                          { "TargetFID", 3 },
                                          { "ListStartStr", "<!--list start-->" },
                                          { "ListEndtStr", "<!--list end-->" },
                                          { "URLinclude", "article" },
                                          { "ListPageType", 1 },
                                          { "ListNextPageStartCode", "<div class=\"pages\"><a href=\"" },
                                          { "ListNextPageEndCode", "\">下一页</a>" },
                                          { "CTitleStart", "<h1 class=\"arttitle\">" },
                                          { "CTitleEnd", "</h1>" },
                                          { "CTextStart", "<div id=\"artbody\">" },
                                          { "CTextEnd", "</div>" },
                                          { "UbbType", 1 } } } };
        ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    }

    std::string name() const { return document["forum"]["BBSNAME"]; }

    // How often each subject reached the forum.
    std::map<std::string, int> postedTimes() const
    {
        std::map<std::string, int> times;
        for (const auto& post : forum.posts())
            ++times[post.subject];
        return times;
    }

    TempHome home;
    gw::demo::FixtureServer fixture;
    RecordedForum forum;
    nlohmann::json document;
};

class GwRealForums : public testing::TestWithParam<ForumCase>, protected RealForumHome
{
protected:
    GwRealForums()
        : RealForumHome(GetParam())
    {
    }
};

TEST_P(GwRealForums, LogsInWithTheForumsOwnCharsetAndShowsItsRefusal)
{
    saveForum(document);
    const auto login = gw({ "login", name() });
    EXPECT_EQ(login.status, 0) << login.out << login.err;
    EXPECT_NE(login.out.find("用户：采集员二 登录成功！"), std::string::npos) << login.out;
    // Both accounts have to be counted, so a login that works only for the name in ASCII letters
    // is not enough.
    EXPECT_NE(login.out.find("登录成功数：2"), std::string::npos) << login.out;
    const auto shown = nlohmann::json::parse(gw({ "forum", "show", name(), "--with-secrets" }).out);
    for (const auto& account : shown["accounts"]) {
        const std::string cookies = account["Cookies"];
        EXPECT_NE(cookies.find("session-"), std::string::npos) << cookies;
        EXPECT_EQ(cookies.find("deleted"), std::string::npos) << cookies; // expired on arrival
    }

    // Saving the document again (it has no cookies) keeps them.
    saveForum(document);
    EXPECT_EQ(nlohmann::json::parse(gw({ "forum", "show", name(), "--with-secrets" }).out)["accounts"],
              shown["accounts"]);

    nlohmann::json wrong = document;
    // The account at index 0 is gwposter1, the one the next login asks for by name.
    wrong["accounts"][0]["PassWd"] = "wrong";
    saveForum(wrong);
    const auto refused = gw({ "login", name(), "gwposter1" });
    EXPECT_EQ(refused.status, 1);
    // This is the forum's own wording. It must follow directly after gw's message, so it has to
    // survive the decoding from the forum's charset.
    const std::string said
        = GetParam().kind == RecordedForum::Kind::Discuz ? "登录失败，您还可以尝试" : "帐号或密码错误";
    EXPECT_NE(refused.out.find("用户：gwposter1 登录失败！" + said), std::string::npos) << refused.out;
}

TEST_P(GwRealForums, CollectsEveryArticleOnceThroughTheFloodLimit)
{
    saveForum(document);
    saveRule();
    // Accounts log in by themselves before their first post.
    const auto first = gw({ "collect", "新闻" });
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("queued 3, posted 3, skipped 0, failed 0"), std::string::npos) << first.out;
    const auto posts = forum.posts();
    ASSERT_EQ(posts.size(), 3u);
    // Multipart bodies carry every line break as CR LF, url-encoded ones as written.
    const auto lines = [](const std::string& text) { return gw::text::plainReplace(text, "\r\n", "\n"); };
    std::map<std::string, std::string> bodies;
    for (const auto& post : posts)
        bodies[post.subject] = lines(post.message);
    EXPECT_EQ(bodies["新闻一：公园开放"], "市民前往[b]城市公园[/b]赏花。\n园方说[i]很高兴[/i]。");
    // Entities arrive as characters; the non-breaking spaces as spaces where the charset has none.
    const std::string space = std::string(GetParam().charset) == "gbk" ? " " : "\xC2\xA0";
    EXPECT_EQ(bodies["新闻二：图书馆"], space + space + "读书会（人数<30）& 茶水。\n[i]欢迎[/i]参加。");
    // A title is text as the page shows it; an escaped tag in a body is text too, decoded once.
    EXPECT_EQ(bodies[kThirdTitle], "票价 2 元 & 起。\n第二段：<b>不加粗</b> &lt;");

    // Refused as too fast and posted on a later try: no failure.
    EXPECT_EQ(gw({ "history", "新闻", "--failed" }).out, "");

    const auto second = gw({ "collect", "新闻" });
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("queued 3, posted 0, skipped 3, failed 0"), std::string::npos) << second.out;
    EXPECT_EQ(forum.posts().size(), 3u);

    // One account against the forum's flood limit: the refused posts are tried again later.
    const auto manual
        = gw({ "post", name(), "采集测试", "--title", "手动", "--content", "-", "--account", "gwposter1" },
             "手动发布的正文\n第二行");
    EXPECT_EQ(manual.status, 0) << manual.out;
    ASSERT_EQ(forum.posts().size(), 4u);
    EXPECT_EQ(lines(forum.posts().back().message), "手动发布的正文\n第二行");
}

TEST_P(GwRealForums, ALoggedOutAccountNeverPostsAsAGuest)
{
    document["forum"]["AutoLogin"] = false;
    document["accounts"][0]["Cookies"] = "stale=1\r\n";
    saveForum(document);
    const auto posted
        = gw({ "post", name(), "采集测试", "--title", "标题", "--content", "-", "--account", "gwposter1" }, "正文内容");
    EXPECT_EQ(posted.status, 1);
    const std::string said = GetParam().kind == RecordedForum::Kind::Discuz ? "抱歉，您尚未登录，没有权限在该版块发帖"
                                                                            : "没有发布主题的权限";
    EXPECT_NE(posted.out.find("提交失败(发帖页)：发帖页没有发帖表单："), std::string::npos) << posted.out;
    EXPECT_NE(posted.out.find(said), std::string::npos) << posted.out;
    EXPECT_NE(posted.out.find("当前文章内容提交失败："), std::string::npos) << posted.out;
    // The forum took its cookies for a guest's: the account is not logged in.
    EXPECT_NE(gw({ "account", "list", name() }).out.find("gwposter1\tno login"), std::string::npos);
    // An account that never logged in is left out, not used as a guest.
    const auto nobody
        = gw({ "post", name(), "采集测试", "--title", "标题", "--content", "-", "--account", "采集员二" }, "正文");
    EXPECT_EQ(nobody.status, 1);
    EXPECT_NE(nobody.out.find("用户：采集员二 未登录，不用它发帖"), std::string::npos) << nobody.out;
    EXPECT_EQ(forum.postRequests(), 0);
    EXPECT_EQ(forum.loginRequests(), 0);
}

TEST_P(GwRealForums, AKilledRunNeverPostsAnArticleTwice)
{
    saveForum(document);
    saveRule();
    // Each post waits for its answer long after the forum took it: the collector is killed in
    // that time, once after the first post and once after the second, and run again.
    forum.setAnswerDelay(std::chrono::seconds(2));
    for (const std::size_t taken : { 1u, 2u }) {
        const pid_t run = startGw({ "collect", "新闻" }, home.root() / "killed.out");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (forum.posts().size() < taken && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(forum.posts().size(), taken);
        ::kill(run, SIGKILL);
        ::waitpid(run, nullptr, 0);
    }
    forum.setAnswerDelay(std::chrono::milliseconds(0));
    // What happened to the two unanswered posts is read off the board before anything goes out.
    const auto last = gw({ "collect", "新闻" });
    EXPECT_EQ(last.status, 0) << last.out;
    EXPECT_NE(last.out.find("核对上次提交..."), std::string::npos) << last.out;
    EXPECT_NE(last.out.find("queued 3, posted 1, skipped 2, failed 0"), std::string::npos) << last.out;
    EXPECT_EQ(postedTimes(),
              (std::map<std::string, int> { { "新闻一：公园开放", 1 }, { "新闻二：图书馆", 1 }, { kThirdTitle, 1 } }));
    const auto failedAfter = gw({ "history", "新闻", "--failed" });
    EXPECT_EQ(failedAfter.out.find("结果不明"), std::string::npos) << failedAfter.out;

    // Without a board page to read, an unanswered post is left for the user to settle.
    document["forum"]["PostCheckURL"] = "";
    saveForum(document);
    {
        gw::store::Database history;
        gw::store::PostLog(history).addIntent(gw::store::RuleStore(history).idOf("新闻").value_or(0),
                                              fixture.url("/news/article9.html"), "新闻九", 1, "3", "gwposter1");
    }
    const auto undecided = gw({ "history", "新闻", "--failed" });
    EXPECT_NE(undecided.out.find("\t新闻九\t" + fixture.url("/news/article9.html") + "\t结果不明"), std::string::npos)
        << undecided.out;
    const std::string id = undecided.out.substr(0, undecided.out.find('\t'));
    EXPECT_EQ(gw({ "history", "新闻", "--settle", id, "posted" }).status, 0);
    EXPECT_EQ(gw({ "history", "新闻", "--settle", id, "posted" }).status, 1); // settled already
    EXPECT_EQ(gw({ "history", "新闻", "--failed" }).out.find("新闻九"), std::string::npos);
}

TEST_P(GwRealForums, AnUndecidedPostIsFoundBehindAPageOfNewerThreads)
{
    saveForum(document);
    saveRule();
    forum.setFault(RecordedForum::Fault::BadGateway);
    const auto first = gw({ "collect", "新闻" });
    EXPECT_NE(first.out.find("queued 3, posted 0, skipped 0, failed 0, undecided 3"), std::string::npos) << first.out;
    // The board is busy: a page and more of newer threads hide the three.
    forum.setFault(RecordedForum::Fault::None);
    forum.addOtherThreads(25);
    const auto second = gw({ "collect", "新闻" });
    EXPECT_NE(second.out.find("queued 3, posted 0, skipped 3, failed 0"), std::string::npos) << second.out;
    EXPECT_EQ(postedTimes(),
              (std::map<std::string, int> { { "新闻一：公园开放", 1 }, { "新闻二：图书馆", 1 }, { kThirdTitle, 1 } }));
    EXPECT_EQ(gw({ "history", "新闻", "--failed" }).out, "");
}

TEST_P(GwRealForums, CharactersTheForumsCharsetLacksAreWrittenAsTheForumCanShowThem)
{
    saveForum(document);
    ASSERT_EQ(gw({ "login", name() }).status, 0);
    const auto posted = gw({ "post", name(), "3", "--title", "符号", "--content", "-", "--account", "gwposter1" },
                           "欧元€、表情😀、韩文한");
    EXPECT_EQ(posted.status, 0) << posted.out;
    ASSERT_EQ(forum.posts().size(), 1u);
    const bool gbk = std::string(GetParam().charset) == "gbk";
    // GBK has no euro sign (code page 936 has, the forum's database not), no emoji, no Hangul.
    EXPECT_EQ(forum.posts()[0].message, gbk ? "欧元?、表情?、韩文?" : "欧元€、表情😀、韩文한");
    const std::string note = gbk ? "提交完成（3 个字符论坛的字符集里没有，已改写）\n" : "提交完成\n";
    EXPECT_NE(posted.out.find(note), std::string::npos) << posted.out;

    // A post sent as HTML shows numeric references as the characters (seen on Discuz! X3.5).
    if (GetParam().kind != RecordedForum::Kind::Discuz)
        return;
    nlohmann::json html = document;
    html["fields"].push_back({ { "Name", "htmlon" }, { "TPVAR", "1" }, { "Type", 2 }, { "VARType", 0 } });
    saveForum(html);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the forum's flood interval
    const auto asHtml = gw({ "post", name(), "3", "--title", "符号€", "--content", "-", "--account", "gwposter1" },
                           "欧元€、表情😀、韩文한");
    ASSERT_EQ(forum.posts().size(), 2u) << asHtml.out;
    EXPECT_EQ(forum.posts()[1].message, gbk ? "欧元&#8364;、表情&#128512;、韩文&#54620;" : "欧元€、表情😀、韩文한");
    EXPECT_EQ(forum.posts()[1].subject, gbk ? "符号?" : "符号€"); // a title is never HTML
    EXPECT_NE(asHtml.out.find(gbk ? "提交完成（4 个字符论坛的字符集里没有，已改写）\n" : "提交完成\n"),
              std::string::npos)
        << asHtml.out;
}

TEST_P(GwRealForums, ABoardClosedToMembersRefusesWithoutAnotherLogin)
{
    if (GetParam().kind != RecordedForum::Kind::Discuz || std::string(GetParam().charset) != "utf-8")
        GTEST_SKIP() << "the UTF-8 Discuz! recording has the closed board";
    saveForum(document);
    ASSERT_EQ(gw({ "login", name() }).status, 0);
    const int logins = forum.loginRequests();
    for (int i = 0; i < 2; ++i) {
        // A board by its number as well as by its name.
        const auto refused
            = gw({ "post", name(), i == 0 ? "6" : "只读版块", "--title", "标题", "--content", "-" }, "正文");
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.out.find("当前文章内容提交失败：发帖页没有发帖表单：抱歉，您没有权限在该版块发帖"),
                  std::string::npos)
            << refused.out;
    }
    EXPECT_EQ(forum.loginRequests(), logins);
    EXPECT_EQ(gw({ "account", "list", name() }).out, "gwposter1\tlogged in\n采集员二\tlogged in\n");
    EXPECT_NE(
        gw({ "post", name(), "7", "--title", "标题", "--content", "-" }, "正文").err.find("no board named or numbered"),
        std::string::npos);

    // Articles of a rule that fail before anything is sent are listed with the forum's words.
    saveRule();
    nlohmann::json rule = nlohmann::json::parse(gw({ "rule", "show", "新闻" }).out);
    rule["rule"]["TargetFID"] = 6;
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    gw({ "collect", "新闻" });
    const auto failed = gw({ "history", "新闻", "--failed" }).out;
    EXPECT_EQ(std::count(failed.begin(), failed.end(), '\n'), 3) << failed;
    EXPECT_NE(failed.find("发帖页没有发帖表单：抱歉，您没有权限在该版块发帖"), std::string::npos) << failed;
    EXPECT_EQ(forum.postRequests(), 0);
}

// Every test above runs once per row, so four tests and five rows make twenty cases. The UTF-8
// Discuz and the PhpWind recordings are used with both post types, the GBK one with url-encoded
// posts.
INSTANTIATE_TEST_SUITE_P(
    Recorded, GwRealForums,
    testing::Values(ForumCase { "discuzx35-utf8", "utf-8", RecordedForum::Kind::Discuz, "discuzx35.json", 1 },
                    ForumCase { "discuzx35-utf8", "utf-8", RecordedForum::Kind::Discuz, "discuzx35.json", 0 },
                    ForumCase { "discuzx35-gbk", "gbk", RecordedForum::Kind::Discuz, "discuzx35.json", 1 },
                    ForumCase { "phpwind9", "utf-8", RecordedForum::Kind::PhpWind, "phpwind9.json", 0 },
                    ForumCase { "phpwind9", "utf-8", RecordedForum::Kind::PhpWind, "phpwind9.json", 1 }));

// The forum took the post, but its answer was lost: it came after the timeout, was a server
// error, or the connection dropped. Nothing is sent again in that run (the forum may still be
// writing it); the next run finds the thread on the board, so every article is there once.
struct LostAnswer
{
    const char* name;
    RecordedForum::Fault fault;
    const char* said; // what the failure list says of such a post
};

std::ostream& operator<<(std::ostream& out, const LostAnswer& c)
{
    return out << c.name;
}

class GwLostAnswers : public testing::TestWithParam<std::tuple<ForumCase, LostAnswer>>, protected RealForumHome
{
protected:
    GwLostAnswers()
        : RealForumHome(std::get<0>(GetParam()))
    {
    }
};

TEST_P(GwLostAnswers, EveryArticleReachesTheForumOnceOverTwoRuns)
{
    const LostAnswer& lost = std::get<1>(GetParam());
    saveForum(document);
    saveRule();
    auto settings = gw::store::IniFile::load(gw::store::Home::settingsPath());
    settings.writeInteger("SysConf", "RequestTimeout", 1);
    settings.save(gw::store::Home::settingsPath());
    if (lost.fault == RecordedForum::Fault::None)
        forum.setAnswerDelay(std::chrono::milliseconds(2500));
    else
        forum.setFault(lost.fault, 2);
    const auto first = gw({ "collect", "新闻" });
    ASSERT_EQ(forum.posts().size(), 3u) << first.out;
    EXPECT_NE(first.out.find("提交失败(未决)"), std::string::npos) << first.out;
    const auto undecided = gw({ "history", "新闻", "--failed" }).out;
    EXPECT_NE(undecided.find(std::string("结果不明：") + lost.said), std::string::npos) << undecided;

    forum.setAnswerDelay(std::chrono::milliseconds(0));
    forum.setFault(RecordedForum::Fault::None);
    const auto second = gw({ "collect", "新闻" });
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("核对上次提交..."), std::string::npos) << second.out;
    EXPECT_EQ(postedTimes(),
              (std::map<std::string, int> { { "新闻一：公园开放", 1 }, { "新闻二：图书馆", 1 }, { kThirdTitle, 1 } }));
    EXPECT_EQ(gw({ "history", "新闻", "--failed" }).out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, GwLostAnswers,
    testing::Combine(
        testing::Values(ForumCase { "discuzx35-utf8", "utf-8", RecordedForum::Kind::Discuz, "discuzx35.json", 1 },
                        ForumCase { "phpwind9", "utf-8", RecordedForum::Kind::PhpWind, "phpwind9.json", 0 }),
        testing::Values(LostAnswer { "late", RecordedForum::Fault::None, "已发出，等待回答超时" },
                        LostAnswer { "error500", RecordedForum::Fault::ServerError, "已发出，论坛回答 HTTP 500" },
                        LostAnswer { "error502", RecordedForum::Fault::BadGateway, "已发出，论坛回答 HTTP 502" },
                        LostAnswer { "dropped", RecordedForum::Fault::DroppedConnection, "已发出，回答中断" })));

} // namespace
