// gw publishing over REST APIs: a WordPress (its recorded answers) and a Discourse (its API as
// described), fed by a small GBK news site with pictures.
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "GwRunner.h"
#include "Presets.h"
#include "RestTargets.h"
#include "core/charset/Charset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <thread>

namespace {

using gw::test::DiscourseFixture;
using gw::test::RecordedWordPress;
using gwtest::gw;
using gwtest::startGw;

const std::string kFirst = "新闻一：城市公园春季开放迎来赏花市民";
// The page writes this ampersand as an entity, while the constant holds the bare character. A
// match in postedTimes() therefore also shows that the title was decoded before it was posted.
const std::string kSecond = "新闻二：图书馆 & 阅览室延长开放时间";
const std::string kThird = "新闻三：地铁新线路今天开始试运行";

// Registers the routes only, so it has to run before the server starts. The three articles differ
// on purpose: the first has a picture and a script, the second has a list, an escaped less-than
// sign and no picture, and the third has a quote and a picture without alt text.
void serveNews(gw::demo::FixtureServer& fixture)
{
    // The source strings are UTF-8. Whole pages pass through this converter, so their bytes agree
    // with the gbk charset that the head declares.
    const auto gbk = [](const std::string& text) { return gw::charset::fromLocal(text, "GBK"); };
    const std::string head
        = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\"></head><body>";
    const std::vector<std::pair<std::string, std::string>> articles = {
        { kFirst,
          "<p>市民前往<b>城市公园</b>赏花 &amp; 踏青。</p>\n<p><img src=\"p1.png\" alt=\"公园\"></p>"
          "<script>alert(1)</script>" },
        { "新闻二：图书馆 &amp; 阅览室延长开放时间",
          "<p>读书会（人数&lt;30）。</p>\n<ul><li>周六</li><li>周日</li></ul>" },
        { kThird, "<p>票价 2 元。</p>\n<p><img src=\"p1.png\"></p>\n<blockquote>乘客说很方便</blockquote>" },
    };
    auto& s = fixture.server();
    // Captures by copy because articles, head and gbk are locals of serveNews, while the handler
    // runs after it has returned.
    s.Get(R"(/news/article(\d)\.html)", [=](const httplib::Request& req, httplib::Response& res) {
        // The digit in the address counts from 1 and the vector from 0, so article3.html reads
        // index 2. at() throws for a digit outside 1 to 3 instead of reading past the vector.
        const auto& [title, body] = articles.at(std::stoul(req.matches[1]) - 1);
        res.set_content(gbk(head + "<h1 class=\"arttitle\">" + title + "</h1>\n<div id=\"artbody\">\n" + body
                            + "\n</div></body></html>"),
                        "text/html");
    });
    s.Get("/news/p1.png", [](const httplib::Request& req, httplib::Response& res) {
        // Served to the collector's referrer only, as sites guard their pictures.
        if (req.get_header_value("Referer").find("/news/article") == std::string::npos) {
            res.status = 403;
            return;
        }
        // The 8 signature bytes and 64 filler bytes make 72, the size the WordPress test expects
        // of the upload.
        res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p'), "image/png");
    });
    // The links are relative and resolve to /news/article1.html and so on. They stand between the
    // two list comments that saveRule() names as the list's bounds.
    s.Get("/news/index.html", [=](const httplib::Request&, httplib::Response& res) {
        res.set_content(gbk(head
                            + "<!--list start--><a href=\"article1.html\">一</a><a href=\"article2.html\">二</a>"
                              "<a href=\"article3.html\">三</a><!--list end--></body></html>"),
                        "text/html");
    });
}

// A home with the news site and a REST target made from its preset.
class RestHome : public testing::Test
{
protected:
    // Called from the constructor bodies of the derived fixtures, when their target member has
    // already been built on the same server. Both the target and the news routes are thus in place
    // before the server starts.
    void start()
    {
        serveNews(fixture);
        fixture.start();
    }
    ~RestHome() override { fixture.stop(); }

    // Returns the preset unsaved, so that a test can change fields such as the name or the post
    // status before it calls saveForum().
    nlohmann::json preset(const std::string& name, const std::string& user, const std::string& key)
    {
        return gwtest::presetForum(name, fixture.url("/"), user, key);
    }
    // The document goes in on standard input, which the dash stands for. Saving again under the
    // same name is how tests swap credentials halfway through.
    void saveForum(const nlohmann::json& document)
    {
        const auto saved = gw({ "forum", "save", "-" }, document.dump());
        ASSERT_EQ(saved.status, 0) << saved.err;
    }
    // The rule's title is the name the tests pass to collect. The forum argument must equal the
    // name of a forum saved earlier, and board is the id of a category there.
    void saveRule(const std::string& forum, int board)
    {
        const nlohmann::json rule = { { "rule",
                                        { { "Title", "新闻" },
                                          { "SURL", fixture.url("/news/index.html") },
                                          { "CharSet", "自动识别" },
                                          { "TargetForumName", forum },
                                          { "TargetFID", board },
                                          { "ListStartStr", "<!--list start-->" },
                                          { "ListEndtStr", "<!--list end-->" },
                                          { "URLinclude", "article" },
                                          { "CTitleStart", "<h1 class=\"arttitle\">" },
                                          { "CTitleEnd", "</h1>" },
                                          { "CTextStart", "<div id=\"artbody\">" },
                                          { "CTextEnd", "</div>" },
                                          // Converted to UBB for a forum form; a REST target takes HTML.
                                          { "CArticalUBBCode", 0 } } } };
        ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    }

    // Works with either target, as it needs only a posts() whose items have a title. Counting
    // instead of collecting titles is what makes a double post visible.
    template <typename Target> static std::map<std::string, int> postedTimes(const Target& target)
    {
        std::map<std::string, int> times;
        for (const auto& post : target.posts())
            ++times[post.title];
        return times;
    }
    // Comparing whole maps catches three errors at once: a missing article, an unexpected title,
    // and a repeated post, which would show as a count of 2.
    static const std::map<std::string, int>& eachOnce()
    {
        static const std::map<std::string, int> once = { { kFirst, 1 }, { kSecond, 1 }, { kThird, 1 } };
        return once;
    }

    // Declared before the server, so the home exists first and goes away last.
    TempHome home;
    gw::demo::FixtureServer fixture;
};

class GwWordPress : public RestHome
{
protected:
    // The member is initialised before the body runs, which gives start() its order: target first,
    // then the news site, then the running server.
    GwWordPress()
        : site(fixture)
    {
        start();
    }
    RecordedWordPress site;
};

TEST_F(GwWordPress, ChecksAccountsAndReadsItsCategoriesAsBoards)
{
    auto document = preset("wordpress", RecordedWordPress::kLogin, RecordedWordPress::kPassword);
    // The renamed forum is addressed by this name in the commands below. The last part saves the
    // unchanged preset, which is why its login asks for WordPress instead.
    document["forum"]["BBSNAME"] = "博客";
    saveForum(document);
    const auto login = gw({ "login", "博客" });
    EXPECT_EQ(login.status, 0) << login.out << login.err;
    EXPECT_NE(login.out.find("用户：editor1 核对成功！（Editor One）"), std::string::npos) << login.out;

    const auto boards = gw({ "discover", "boards", "博客", "--save" });
    EXPECT_EQ(boards.status, 0) << boards.err;
    // Each board is printed as id, tab, name. The ids 2 and 3 are the ones the other tests hand to
    // saveRule() as their board.
    EXPECT_NE(boards.out.find("2\t新闻\n3\t科技\n"), std::string::npos) << boards.out;
    EXPECT_NE(boards.out.find("stored 3 boards"), std::string::npos) << boards.out;

    // A wrong application password, and a server that drops the header: both read as anonymous.
    document["accounts"][0]["PassWd"] = "abcd efgh ijkl mnop qrst uvwx";
    saveForum(document);
    const auto wrong = gw({ "login", "博客" });
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.out.find("核对失败！WordPress 没有认出帐号（HTTP 401"), std::string::npos) << wrong.out;
    saveForum(preset("wordpress", RecordedWordPress::kLogin, RecordedWordPress::kPassword));
    // The credentials are right this time, so the lost header is the only reason left for the
    // login to fail. The message has to name that cause and not blame the account.
    site.dropAuthorization(true);
    const auto dropped = gw({ "login", "WordPress" });
    EXPECT_EQ(dropped.status, 1);
    EXPECT_NE(dropped.out.find("没有把 Authorization 请求头交给 WordPress"), std::string::npos) << dropped.out;
}

// Runs the same collection twice: the first run shows what a post looks like on the site, the
// second that nothing is sent again.
TEST_F(GwWordPress, PostsEveryArticleOnceWithItsPicturesAsMedia)
{
    saveForum(preset("wordpress", RecordedWordPress::kLogin, RecordedWordPress::kPassword));
    saveRule("WordPress", 2);
    const auto first = gw({ "collect", "新闻" });
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("queued 3, posted 3, skipped 0, failed 0"), std::string::npos) << first.out;
    EXPECT_EQ(postedTimes(site), eachOnce());
    // Indexed by title because the order in which the articles arrive is not part of the test.
    std::map<std::string, gw::test::RestPost> posts;
    for (const auto& post : site.posts())
        posts[post.title] = post;
    // The reference stays valid while later lines index other titles, since inserting into a
    // std::map moves no elements. A missing title yields an empty post, so the checks fail on its
    // values without a crash.
    const auto& park = posts[kFirst];
    EXPECT_EQ(park.status, "publish");
    EXPECT_EQ(park.category, 2);
    EXPECT_TRUE(park.key.starts_with("gw-")) << park.key;
    // HTML, not UBB; the script gone; the picture fetched as the collector's referrer and shown
    // from the media library, and the post's featured image.
    EXPECT_NE(park.body.find("<b>城市公园</b>赏花 &amp; 踏青"), std::string::npos) << park.body;
    EXPECT_EQ(park.body.find("script"), std::string::npos) << park.body;
    const auto uploads = site.uploads();
    // Has to stop the test when it fails, because the next lines read the first element.
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(uploads[0].fileName, "p1.png");
    EXPECT_EQ(uploads[0].type, "image/png");
    EXPECT_EQ(uploads[0].bytes, 72u);
    // The address must be the one in the media library. The original picture under /news/ answers
    // 403 to a request without the right referrer, so a link to it would not show for readers.
    EXPECT_NE(park.body.find("src=\"" + fixture.url("/wp-content/uploads/2027/01/p1.png") + "\""), std::string::npos)
        << park.body;
    EXPECT_GT(park.featuredMedia, 0);
    // The second article has no picture, so no featured image may be set, nor one carried over
    // from another article.
    EXPECT_EQ(posts[kSecond].featuredMedia, 0);
    // The less-than sign has to stay escaped; decoded, it would open a tag in the posted HTML.
    EXPECT_NE(posts[kSecond].body.find("（人数&lt;30）"), std::string::npos) << posts[kSecond].body;

    // The list is read anew, so three articles are queued again, but each is recognised as posted:
    // 0 posted and 3 skipped.
    const auto second = gw({ "collect", "新闻" });
    EXPECT_NE(second.out.find("queued 3, posted 0, skipped 3, failed 0"), std::string::npos) << second.out;
    EXPECT_EQ(postedTimes(site), eachOnce());
}

// Kills a run after the site has taken a post but before the answer comes back. The next run
// cannot know the outcome from its own records and has to ask the site.
TEST_F(GwWordPress, AKilledRunIsSettledByTheArticlesSlug)
{
    // Pretty permalinks, and drafts for an editor to look over.
    auto document = preset("wordpress", RecordedWordPress::kLogin, RecordedWordPress::kPassword);
    document["forum"]["BBSpostURL"] = "wp-json/{route}";
    document["forum"]["PostStatus"] = "draft";
    document["forum"]["UploadImages"] = false;
    saveForum(document);
    saveRule("WordPress", 3);
    // The delay opens the window for the kill: the post is already visible in posts() while gw is
    // still waiting for its answer.
    site.faults.answerDelay = std::chrono::seconds(3);
    // One thread keeps a single article under way, so that exactly one is in doubt after the kill.
    const pid_t run = startGw({ "collect", "新闻", "--threads", "1" }, home.root() / "killed.out");
    // Bounds the wait, so a run that posts nothing fails the assertion below instead of hanging
    // the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (site.posts().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(site.posts().size(), 1u);
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    // Reset once the killed process has been reaped, so the next run neither overlaps with it nor
    // waits three seconds for each answer.
    site.faults.answerDelay = std::chrono::milliseconds(0);

    const auto last = gw({ "collect", "新闻" });
    EXPECT_EQ(last.status, 0) << last.out;
    EXPECT_NE(last.out.find("核对上次提交..."), std::string::npos) << last.out;
    // The article found on the site counts as skipped and the other two are sent: 2 posted and 1
    // skipped make the 3 queued.
    EXPECT_NE(last.out.find("queued 3, posted 2, skipped 1, failed 0"), std::string::npos) << last.out;
    EXPECT_EQ(postedTimes(site), eachOnce());
    for (const auto& post : site.posts()) {
        EXPECT_EQ(post.status, "draft");
        EXPECT_EQ(post.category, 3);
        // Pictures left where they are.
        EXPECT_EQ(post.body.find("/wp-content/uploads/"), std::string::npos) << post.body;
    }
    // Follows from UploadImages being off: neither a link in a body nor an upload may reach the
    // media library.
    EXPECT_TRUE(site.uploads().empty());
}

class GwDiscourse : public RestHome
{
protected:
    GwDiscourse()
        : forum(fixture)
    {
        start();
    }
    DiscourseFixture forum;
};

TEST_F(GwDiscourse, PostsMarkdownThroughARateLimit)
{
    saveForum(preset("discourse", DiscourseFixture::kUser, DiscourseFixture::kKey));
    const auto boards = gw({ "discover", "boards", "Discourse" });
    // The lines are compared in the order printed, so this also fixes the order of the boards, not
    // just their names and ids.
    EXPECT_NE(boards.out.find("4\t本地新闻\n7\t社区\n1\tUncategorized\n"), std::string::npos) << boards.out;
    saveRule("Discourse", 4);
    forum.setRateLimit(2, 1);
    // A single thread sends the posts one after the other. The refused requests must not show up
    // as failures in the summary, only as extra requests.
    const auto first = gw({ "collect", "新闻", "--threads", "1" });
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("queued 3, posted 3, skipped 0, failed 0"), std::string::npos) << first.out;
    EXPECT_EQ(postedTimes(forum), eachOnce());
    EXPECT_GT(forum.postRequests(), 3); // refused as too fast, tried again later
    std::map<std::string, gw::test::RestPost> posts;
    for (const auto& post : forum.posts())
        posts[post.title] = post;
    ASSERT_FALSE(forum.uploads().empty());
    // Compared in full: bold becomes double asterisks, the paragraphs are parted by an empty line,
    // the alt text moves into the image brackets and the script leaves nothing behind. The stored
    // upload address is a path, which fixture.url() completes.
    EXPECT_EQ(posts[kFirst].body,
              "市民前往**城市公园**赏花 &amp; 踏青。\n\n![公园](" + fixture.url(forum.uploads()[0].address) + ")");
    // List items become dashed lines, and the less-than sign stays an entity so that it is not
    // read as HTML within the Markdown.
    EXPECT_EQ(posts[kSecond].body, "读书会（人数&lt;30）。\n\n- 周六\n- 周日");
    EXPECT_NE(posts[kThird].body.find("> 乘客说很方便"), std::string::npos) << posts[kThird].body;
    EXPECT_EQ(posts[kFirst].category, 4);
    EXPECT_TRUE(posts[kFirst].key.starts_with("gw-"));

    const auto second = gw({ "collect", "新闻" });
    EXPECT_NE(second.out.find("queued 3, posted 0, skipped 3, failed 0"), std::string::npos) << second.out;
}

TEST_F(GwDiscourse, AnUndecidedPostIsSettledByItsExternalId)
{
    saveForum(preset("discourse", DiscourseFixture::kUser, DiscourseFixture::kKey));
    saveRule("Discourse", 4);
    // With this fault the forum keeps the post and still answers 502. From the answer alone gw
    // cannot tell whether the article arrived.
    forum.faults.badGatewayAfterPost = true;
    const auto first = gw({ "collect", "新闻" });
    // The three articles count as undecided and not as failed. That difference lets the next run
    // look them up instead of sending them again.
    EXPECT_NE(first.out.find("queued 3, posted 0, skipped 0, failed 0, undecided 3"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("提交失败(未决)：已发出，论坛回答 HTTP 502"), std::string::npos) << first.out;
    forum.faults.badGatewayAfterPost = false;
    const auto second = gw({ "collect", "新闻" });
    EXPECT_NE(second.out.find("核对上次提交..."), std::string::npos) << second.out;
    // All three are found on the forum, so they turn into skipped. The count per title then proves
    // that the lookup replaced a second post.
    EXPECT_NE(second.out.find("queued 3, posted 0, skipped 3, failed 0"), std::string::npos) << second.out;
    EXPECT_EQ(postedTimes(forum), eachOnce());
}

TEST_F(GwDiscourse, RefusalsSayTheForumsWords)
{
    // Only the key is wrong; the user is the real one, so the refusal has to come from the forum's
    // check of the pair.
    auto document = preset("discourse", DiscourseFixture::kUser, "not-the-key");
    saveForum(document);
    const auto login = gw({ "login", "Discourse" });
    EXPECT_EQ(login.status, 1);
    EXPECT_NE(login.out.find("The API username or key is invalid."), std::string::npos) << login.out;

    // Puts the right key back under the same name, so the refusal that follows concerns the post
    // and not the account.
    saveForum(preset("discourse", DiscourseFixture::kUser, DiscourseFixture::kKey));
    ASSERT_EQ(gw({ "discover", "boards", "Discourse", "--save" }).status, 0);
    // The title has 5 characters against the forum's minimum of 15. The body comes from standard
    // input, named by the dash.
    const auto posted = gw({ "post", "Discourse", "4", "--title", "太短的标题", "--content", "-" }, "<p>正文</p>");
    EXPECT_EQ(posted.status, 1);
    EXPECT_NE(posted.out.find("Discourse 拒绝：Title is too short (minimum is 15 characters)"), std::string::npos)
        << posted.out << posted.err;
    // A refused post must leave nothing behind on the forum.
    EXPECT_TRUE(forum.posts().empty());
}

} // namespace
