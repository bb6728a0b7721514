/*
 * Runs the gw commands that talk to web sites against a local HTTP server inside the test, and
 * checks their output, exit status and effects on the forum and the store. A test sets up its
 * routes, starts the server, saves forum and rule documents holding the server's addresses, and
 * then calls gw. State builds up within a test: a login stores cookies that later commands rely
 * on, and a recorded article can later be shown or deleted. The demo test differs in that the demo
 * command brings its own sites.
 */
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "GwRunner.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/RuleStore.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace {

using gwtest::gw;

// Covers the reading side: collecting links from a list, logging in accounts and fetching single
// pages.
TEST(GwWebCli, LinksLoginAndFetchAgainstTheFixtureSites)
{
    TempHome home;
    // The source and the forum are built on this server, so it is declared before them and
    // destroyed after them.
    gw::demo::FixtureServer fixture;
    gw::demo::DemoSource source(fixture);
    gw::demo::DemoForum forum(fixture);
    // Announces 100000 bytes, sends exactly 50 and then returns false at the next offset, which
    // breaks off the transfer. The client thus sees a page shorter than promised.
    fixture.server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100000, "text/html", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            return offset == 0 && sink.write("<p>only the first fifty bytes of a long page .</p>", 50);
        });
    });
    // Started once the routes are in place. The addresses in the documents below come from url(),
    // which is asked only after this.
    fixture.start();

    // Nested braces whose elements are all pairs starting with a string become JSON objects. The
    // two next-page codes enclose the address to follow: the text between <a href=' and '>下一页.
    nlohmann::json rule = { { "rule",
                              { { "Title", "新闻" },
                                { "SURL", fixture.url("/news/list.html") },
                                { "ListStartStr", gw::demo::DemoSource::kListStart },
                                { "ListEndtStr", gw::demo::DemoSource::kListEnd },
                                { "URLinclude", "/" },
                                { "URLexclude", "/ad/" },
                                { "ListPageType", 1 },
                                { "ListNextPageStartCode", "<a href='" },
                                { "ListNextPageEndCode", "'>下一页" } } } };
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    // Up to three further pages are allowed, but the list has only one, so the output stops after
    // page 2.
    const auto links = gw({ "links", "新闻", "--next", "3" });
    EXPECT_EQ(links.status, 0) << links.err;
    // Links come out as absolute addresses, a tab and the title. The query string stays part of
    // the address, and a line starting with # marks where the next page begins.
    EXPECT_EQ(links.out,
              fixture.url("/news/art/1.html") + "\t第一篇文章的完整标题\n" + fixture.url("/news/art/2.html")
                  + "\t第二篇\n" + fixture.url("/news/art/3.html?from=list") + "\t第三&篇\n# page 2: "
                  + fixture.url("/news/list_2.html") + "\n" + fixture.url("/news/art/5.html") + "\t第五篇\n");

    // Fields with VARType 2 take their value from a placeholder, such as {username}, filled from
    // the account. The wrong password for bob is deliberate, so that one login succeeds and one
    // fails.
    nlohmann::json forumDocument = {
        { "forum",
          { { "BBSNAME", "演示论坛" },
            { "BBSUrl", fixture.url("/forum") },
            { "BBSloginURL", "login.php" },
            { "LoginOKinfo", "登录成功" } } },
        { "fields",
          { { { "Name", "Form-loginform" }, { "TPVAR", "" }, { "Type", 0 }, { "VARType", 1 } },
            { { "Name", "formhash" }, { "TPVAR", "" }, { "Type", 0 }, { "VARType", 1 } },
            { { "Name", "username" }, { "TPVAR", "{username}" }, { "Type", 0 }, { "VARType", 2 } },
            { { "Name", "password" }, { "TPVAR", "{password}" }, { "Type", 0 }, { "VARType", 2 } } } },
        { "accounts",
          { { { "UserName", "alice" }, { "PassWd", "pw-alice" } }, { { "UserName", "bob" }, { "PassWd", "wrong" } } } }
    };
    ASSERT_EQ(gw({ "forum", "save", "-" }, forumDocument.dump()).status, 0);
    const auto login = gw({ "login", "演示论坛" });
    // One failed account is enough for status 1, even though alice got in and is counted.
    EXPECT_EQ(login.status, 1);
    EXPECT_NE(login.out.find("用户：alice 登录成功！"), std::string::npos) << login.out;
    EXPECT_NE(login.out.find("用户：bob 登录失败！"), std::string::npos) << login.out;
    EXPECT_NE(login.out.find("登录成功数：1"), std::string::npos);
    // Naming an account limits the login to it, so bob no longer affects the status.
    EXPECT_EQ(gw({ "login", "演示论坛", "alice" }).status, 0);
    const auto shown = nlohmann::json::parse(gw({ "forum", "show", "演示论坛", "--with-secrets" }).out);
    // A login saves its session in the account, one cookie to a line with CRLF after each. Posting
    // later depends on this.
    EXPECT_EQ(shown["accounts"][0]["Cookies"], "sid=login1\r\nauth=alice\r\n");

    const auto page = gw({ "fetch", fixture.url("/news/list.html") });
    EXPECT_EQ(page.status, 0);
    EXPECT_NE(page.out.find("第二篇"), std::string::npos);
    // A refused connection, as opposed to a server that answers badly.
    EXPECT_EQ(gw({ "fetch", gw::demo::refusedUrl() }).status, 1);
    // A page cut short, or answered with an error status, is no page.
    const auto cut = gw({ "fetch", fixture.url("/cut") });
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("no page at"), std::string::npos) << cut.err;
    // The 50 bytes that did arrive must not be printed, or whoever reads the output would take a
    // fragment for the page.
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(gw({ "fetch", fixture.url("/missing.html") }).status, 1);
}

// Covers the writing side in the order a user would go: save the forum, log in, save the rule, try
// it out, then post. The trial commands must leave the forum untouched, which is checked before
// the one real post.
TEST(GwWebCli, RuleTestAndPosting)
{
    TempHome home;
    gw::demo::FixtureServer fixture;
    gw::demo::DemoSource source(fixture);
    gw::demo::DemoForum forum(fixture);
    fixture.start();
    // The boards and accounts lists have one entry each; their extra pair of braces keeps them
    // arrays instead of turning them into plain objects. Fields of Type 0 serve the login and
    // those of Type 2 the post.
    nlohmann::json forumDocument
        = { { "forum",
              { { "BBSNAME", "论坛" },
                { "BBSUrl", fixture.url("/forum") },
                { "BBSloginURL", "login.php" },
                { "BBSpostURL", "post.php?fid={fid}" },
                { "FmPostType", 1 },
                { "LoginOKinfo", "登录成功" },
                { "PostOKinfo", "发帖成功" } } },
            { "fields",
              { { { "Name", "Form-loginform" }, { "TPVAR", "" }, { "Type", 0 }, { "VARType", 1 } },
                { { "Name", "formhash" }, { "TPVAR", "" }, { "Type", 0 }, { "VARType", 1 } },
                { { "Name", "username" }, { "TPVAR", "{username}" }, { "Type", 0 }, { "VARType", 2 } },
                { { "Name", "password" }, { "TPVAR", "{password}" }, { "Type", 0 }, { "VARType", 2 } },
                { { "Name", "Form-postform" }, { "TPVAR", "" }, { "Type", 2 }, { "VARType", 1 } },
                { { "Name", "verify" }, { "TPVAR", "" }, { "Type", 2 }, { "VARType", 1 } },
                { { "Name", "subject" }, { "TPVAR", "{ttitle}" }, { "Type", 2 }, { "VARType", 2 } },
                { { "Name", "message" }, { "TPVAR", "{tcontent}" }, { "Type", 2 }, { "VARType", 2 } } } },
            { "boards", { { { "Fid", 7 }, { "FCaption", "新闻" } } } },
            { "accounts", { { { "UserName", "alice" }, { "PassWd", "pw-alice" } } } } };
    ASSERT_EQ(gw({ "forum", "save", "-" }, forumDocument.dump()).status, 0);
    // Has to come before the rule test, which reads the posting form as the logged-in user.
    ASSERT_EQ(gw({ "login", "论坛" }).status, 0);
    // The start and end codes mark the text to cut out, so the title is what stands between <h1>
    // and </h1>. CorrURL is the address under which attachments will appear once published.
    nlohmann::json rule = { { "rule",
                              { { "Title", "规则" },
                                { "TargetForumName", "论坛" },
                                { "TargetFID", 7 },
                                { "CTitleStart", "<h1>" },
                                { "CTitleEnd", "</h1>" },
                                { "CTextStart", gw::demo::DemoSource::kBodyStart },
                                { "CTextEnd", gw::demo::DemoSource::kBodyEnd },
                                { "CharSet", "自动识别" },
                                { "CArticalUBBCode", 1 },
                                { "CPageType", 1 },
                                { "CTextNextPageStartCode", "<a class=next href='" },
                                { "CTextNextPageEndCode", "'>下一页" },
                                { "CLocalAttachTypes", "[attIMG]" },
                                { "CAttachMimeType", "jpg" },
                                { "CorrURL", "http://img.example.org/up/" } } } };
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);

    const auto tested = gw({ "test", "规则", fixture.url("/news/art/3.html") });
    EXPECT_EQ(tested.status, 0) << tested.err << tested.out;
    EXPECT_NE(tested.out.find("标题：文章3"), std::string::npos) << tested.out;
    EXPECT_NE(tested.out.find("message : <p>文章3地正文"), std::string::npos) << tested.out;
    // The document leaves verify empty, so this value comes from the forum, and it names the
    // account that is logged in.
    EXPECT_NE(tested.out.find("verify : v-alice"), std::string::npos) << tested.out;
    const auto bare = gw({ "test", "规则", fixture.url("/news/art/3.html"), "--no-forum" });
    EXPECT_EQ(bare.status, 0);
    // Without the forum, the section listing the fields to submit is left out altogether.
    EXPECT_EQ(bare.out.find("提交字段"), std::string::npos);
    EXPECT_TRUE(forum.posts().empty()); // a test posts nothing

    // The content test as JSON: further pages followed, attachments found.
    const auto paged = gw({ "extract", "规则", "--url", fixture.url("/news/art/1.html") });
    EXPECT_EQ(paged.status, 0) << paged.err;
    const auto article = nlohmann::json::parse(paged.out);
    EXPECT_EQ(article["title"], "第一篇文章的完整标题");
    EXPECT_NE(article["body"].get<std::string>().find("第三页"), std::string::npos) << paged.out;
    // Only the pages followed are counted: the article has three, so the list holds two, while the
    // body contains the text of the third.
    EXPECT_EQ(article["pages"].size(), 2u) << paged.out;
    const auto pictured
        = nlohmann::json::parse(gw({ "extract", "规则", "--url", fixture.url("/news/art/2.html") }).out);
    ASSERT_EQ(pictured["attachments"].size(), 1u) << pictured.dump();
    EXPECT_EQ(pictured["attachments"][0]["source"], fixture.url("/img/p1.jpg"));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // alone. The rest of the name changes from run to run.
    EXPECT_EQ(pictured["attachments"][0]["publish"].get<std::string>().rfind("http://img.example.org/up/", 0), 0u);
    // The image in the body must point to the published address and no longer to the source site.
    EXPECT_NE(pictured["body"].get<std::string>().find("<img src=\"http://img.example.org/up/"), std::string::npos)
        << pictured.dump();
    // The extracted field still has 的, while the finished body has been through the synonyms,
    // which turn it into 地 as in the test output above.
    EXPECT_NE(pictured["extracted"].get<std::string>().find("国外的图片"), std::string::npos); // before synonyms
    // What the rule test shows is what extract prints (attachments are named anew on each run).
    const std::regex fileName("[0-9A-F]{32}");
    // Attachment names are 32 hexadecimal digits. Replacing them with N on both sides lets two
    // separate runs be compared.
    const auto shown
        = std::regex_replace(gw({ "test", "规则", fixture.url("/news/art/2.html"), "--no-forum" }).out, fileName, "N");
    EXPECT_NE(shown.find(std::regex_replace(pictured["body"].get<std::string>(), fileName, "N")), std::string::npos)
        << shown;
    // Leaving out --url is wrong usage; an address that cannot be reached, as on the next line, is
    // a failure of the work itself.
    EXPECT_EQ(gw({ "extract", "规则" }).status, 2);
    EXPECT_EQ(gw({ "extract", "规则", "--url", gw::demo::refusedUrl() }).status, 1);
    // The status words follow the locale: Chinese unless it asks for English.
    const auto testedIn = [&](const char* language) {
        ::setenv("LANGUAGE", language, 1);
        // LANGUAGE is set for this run only and then returned to zh_CN, because later checks such
        // as 提交完成 expect Chinese.
        const auto run = gw({ "test", "规则", gw::demo::refusedUrl(), "--no-forum" });
        ::setenv("LANGUAGE", "zh_CN", 1);
        // Joins both streams so that the check does not depend on which one carries the status
        // words.
        return run.out + run.err;
    };
    EXPECT_NE(testedIn("zh_CN").find("下载错误(NET)"), std::string::npos) << testedIn("zh_CN");
    EXPECT_NE(testedIn("en_US").find("Download failed (NET)"), std::string::npos) << testedIn("en_US");

    // A lone dash makes the command read the content from standard input, here the text in the
    // second argument.
    const auto posted = gw({ "post", "论坛", "新闻", "--title", "手动标题", "--content", "-" }, "[b]正文[/b]");
    EXPECT_EQ(posted.status, 0) << posted.out << posted.err;
    EXPECT_NE(posted.out.find("提交完成"), std::string::npos) << posted.out;
    // Exactly one post shows that the test and extract runs before it sent nothing.
    ASSERT_EQ(forum.posts().size(), 1u);
    // The subject is sent percent-encoded as UTF-8 with lower-case digits: 手 is the bytes E6 89
    // 8B.
    EXPECT_NE(forum.posts()[0].body.find("subject=%e6%89%8b"), std::string::npos) << forum.posts()[0].body;
    // The forum has no board of that name, so the command fails.
    EXPECT_EQ(gw({ "post", "论坛", "没有", "--title", "t", "--content", "-" }, "x").status, 1);
}

// Runs the demo twice on one home. The second run finds the same four articles but skips them all,
// since the first run already recorded them.
TEST(GwWebCli, DemoRunsTheWholeRoadAndASecondRunPostsNothing)
{
    TempHome home;
    // Both runs must share this directory; with a fresh one the second run would have no history
    // and would post again.
    const std::string demoHome = (home.root() / "demo").string();
    const auto first = gw({ "demo", "--home", demoHome });
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("queued 4, posted 4, skipped 0, failed 0"), std::string::npos) << first.out;
    // The posted title shows the finished text: a prefix added in front and 的 replaced by 地.
    EXPECT_NE(first.out.find("thread: [转载]第一篇文章地完整标题  (source: 新华社)"), std::string::npos) << first.out;
    // Pairs a stored attachment with its source. The port is left out because it can differ
    // between runs.
    EXPECT_NE(first.out.find(".rar  <-  http://127.0.0.1:"), std::string::npos) << first.out;
    const auto second = gw({ "demo", "--home", demoHome });
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("queued 4, posted 0, skipped 4, failed 0"), std::string::npos) << second.out;
}

} // namespace

namespace {

// Checks the commands for single articles, settings and feeds. Two rules with one article each are
// needed to show that deleting through one rule cannot reach the other's records.
TEST(GwWebCli, ArticlesHistorySettingsAndFeeds)
{
    TempHome home;
    gw::demo::FixtureServer fixture;
    // The title is sent as GBK bytes and the XML header says so. It reads as 规则 only if the
    // declared encoding is honoured.
    fixture.server().Get("/feed.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<?xml version=\"1.0\" encoding=\"gbk\"?><rss version=\"2.0\"><channel>"
                        "<item><title>\xB9\xE6\xD4\xF2</title><author>a</author>"
                        "<pubDate>Mon, 14 Dec 2026 08:30:00 +0800</pubDate><link>http://x/1</link></item>"
                        "</channel></rss>",
                        "application/rss+xml");
    });
    fixture.start();
    ASSERT_EQ(gw({ "init" }).status, 0);
    gw::store::Database db;
    gw::model::Rule rule;
    rule.title = "甲";
    // Saves through the store to get the rule IDs directly, as the history records below need
    // them. The same object serves twice with only the title changed.
    const int a = gw::store::RuleStore(db).saveBasics(rule);
    rule.title = "乙";
    const int b = gw::store::RuleStore(db).saveBasics(rule);
    {
        gw::store::Database history;
        // The angle brackets in the title are there for the escaping checks further down.
        gw::store::History(history).add(a, "http://x/a", false, "<p>正文</p>", "标题<甲>");
        gw::store::History(history).add(b, "http://x/b", false, "<p>乙</p>", "乙文");
    }
    const auto list = gw({ "history", "甲" });
    // The first column of a history line is the record's ID, which the article and delete commands
    // take.
    const std::string id = list.out.substr(0, list.out.find('\t'));
    const auto otherList = gw({ "history", "乙" }).out;
    const std::string other = otherList.substr(0, otherList.find('\t'));

    const auto article = gw({ "article", id });
    EXPECT_EQ(article.status, 0);
    EXPECT_NE(article.out.find("标题：标题<甲>\n"), std::string::npos) << article.out;
    EXPECT_NE(article.out.find("<p>正文</p>"), std::string::npos);
    // As HTML the title has its brackets escaped, while the plain form above prints them
    // unchanged.
    EXPECT_NE(gw({ "article", id, "--html" }).out.find("标题&lt;甲&gt;"), std::string::npos);
    EXPECT_EQ(gw({ "article", "999" }).status, 1);

    // An article of another rule is not deleted through this one.
    EXPECT_EQ(gw({ "history", "甲", "--delete", other }).status, 1);
    EXPECT_EQ(gw({ "history", "甲", "--delete", id }).out, "deleted " + id + "\n");
    EXPECT_EQ(gw({ "history", "甲" }).out, "");
    // The refused deletion must also have left the other rule's article in place.
    EXPECT_NE(gw({ "history", "乙" }).out, "");

    EXPECT_EQ(gw({ "settings", "set", "SysConf.ThreadMax", "4" }).status, 0);
    // Key and value are both checked before anything is stored: a word for a number, yes for a
    // switch and an unknown key all give 2. The 4 shown further down proves that the refused value
    // did not replace it.
    EXPECT_EQ(gw({ "settings", "set", "sysconf.threadmax", "four" }).status, 2);
    EXPECT_EQ(gw({ "settings", "set", "SysConf.DebugMode", "yes" }).status, 2);
    EXPECT_EQ(gw({ "settings", "set", "No.Such", "1" }).status, 2);
    const auto secret = gw({ "settings", "set", "QuickShare.UserPassWord", "hunter2" });
    // The password must not be echoed when set. The checks below extend this to the listing, which
    // prints four asterisks, and to the settings file, which must not hold the plain text.
    EXPECT_EQ(secret.out.find("hunter2"), std::string::npos);
    const auto shown = gw({ "settings", "show" }).out;
    EXPECT_NE(shown.find("SysConf.ThreadMax=4\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("QuickShare.UserPassWord=****\n"), std::string::npos);
    EXPECT_EQ(shown.find("hunter2"), std::string::npos);
    EXPECT_EQ(gwtest::slurp(home.home() / "SysConfig.ini").find("hunter2"), std::string::npos);

    // The section name is the feed's name. The temporary stream closes with the statement, so the
    // file is complete before gw reads it.
    std::ofstream(home.home() / "RssInfo.ini") << "[规则分享]\nURL=" << fixture.url("/feed.xml") << "\n[空]\nURL=\n";
    EXPECT_EQ(gw({ "rss" }).out, "规则分享\n空\n");
    // One line per item: time, title, author and link, separated by tabs. The time 08:30 with
    // offset +0800 is expected to print as 08:30:00.
    EXPECT_EQ(gw({ "rss", "规则分享" }).out, "2026-12-14 08:30:00\t规则\ta\thttp://x/1\n");
    // A feed without an address is still listed by name, but reading it fails.
    EXPECT_EQ(gw({ "rss", "空" }).status, 1);
}

} // namespace
