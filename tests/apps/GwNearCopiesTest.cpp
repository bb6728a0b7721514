// Two rules collecting two news sites that carry the same stories in other layouts with light
// edits, into one target (a recorded WordPress): each story once when the rules skip near
// copies, both copies when they do not; stories made from one template never held back.
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "GwRunner.h"
#include "LocalNews.h"
#include "Presets.h"
#include "RestTargets.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace {

using gw::test::localNews;
using gw::test::RecordedWordPress;
using gw::test::withChanges;
using gwtest::gw;

// One news item before any page layout. The text is plain, one paragraph per line, and goes into
// the pages unescaped, so it must not contain markup.
struct Story
{
    std::string title;
    std::string text; // lines
};

// Wraps each line of the text between open and close: "a\nb" with <p> and </p> gives
// <p>a</p><p>b</p>. An empty text gives an empty string, a trailing line break adds no extra
// paragraph, and a blank line in the middle gives an empty one.
std::string paragraphs(const std::string& text, const char* open, const char* close)
{
    std::string html;
    std::size_t start = 0;
    while (start < text.size()) {
        // For a last line without a line break find returns npos; min turns that into the text's
        // size, and start then moves past the end and stops the loop.
        const auto end = std::min(text.find('\n', start), text.size());
        html += open + text.substr(start, end - start) + close;
        start = end + 1;
    }
    return html;
}

// The stories built from this template differ only in the replaced words, so they resemble each
// other without being copies. The constants below initialize in the order written: kSafety has to
// stay above kFollowUp, which cuts its text out of it.
const auto& kBase = gw::test::kHangzhouNews;
const Story kSafety { "杭州部署安全生产隐患排查", localNews(kBase) };
const Story kWaste {
    "宁波推进垃圾分类源头减量",
    localNews(withChanges(
        kBase, { { "c", "宁波" }, { "t", "垃圾分类" }, { "s", "源头减量" }, { "n1", "88" }, { "place", "老城区" } }))
};
const Story kSchools {
    "温州教育局推进课堂改革",
    localNews(withChanges(
        kBase, { { "c", "温州" }, { "dept", "教育局" }, { "t", "教育质量" }, { "s", "课堂改革" }, { "n2", "31" } }))
};
const Story kVolunteers {
    "嘉兴文明创建志愿服务", localNews(withChanges(kBase, { { "c", "嘉兴" }, { "t", "文明创建" }, { "s", "志愿服务" } }))
};
const Story kFloods {
    "湖州做好防汛抗台物资储备",
    localNews(withChanges(kBase,
                          { { "c", "湖州" }, { "t", "防汛抗台" }, { "s", "物资储备" }, { "n1", "57" }, { "n3", "7" } }))
};
// A follow-up that repeats the first half of the safety story.
const Story kFollowUp { "杭州安全生产检查后续",
                        kSafety.text.substr(0, kSafety.text.find("会议要求"))
                            + "记者了解到，会后各区县迅速行动，连夜制定工作方案，明确责任分工和时间节点。\n"
                              "多位基层干部表示，将把会议精神落实到每一个岗位，确保不留死角、不走过场。\n"
                              "部分企业负责人也表示，将主动配合检查，及时整改发现的问题，共同营造良好环境。" };

// Site B's light edits: a source line added, boilerplate around it, punctuation.
Story reposted(const Story& story, int edit)
{
    std::string text = story.text;
    // The three edits exclude each other; any other number leaves the text as it is and changes
    // only the title.
    if (edit == 0)
        text += "\n（来源：浙江在线 责任编辑：王小明）";
    if (edit == 1)
        text = "本站转载，原文如下：\n" + text + "\n更多精彩内容请关注本站";
    if (edit == 2) {
        // The full-width comma takes three bytes in UTF-8, hence the 3. The replacement holds only
        // an ASCII comma, so searching from the start again finds one match fewer each time and
        // the loop ends.
        for (std::size_t at; (at = text.find("，")) != std::string::npos;)
            text.replace(at, 3, ", ");
    }
    // Every repost gets the title prefix, whatever the edit, so a posted title tells which site's
    // copy arrived.
    return { "转载：" + story.title, text };
}

// GoogleTest builds this anew for each test. The constructor puts both sites and the WordPress on
// one server; a test then calls setUp to save the forum and the rules, runs gw, and compares its
// output with what the WordPress recorded.
class GwNearCopies : public testing::Test
{
protected:
    GwNearCopies()
        : site(fixture)
    {
        const std::vector<Story> first = { kSafety, kWaste, kSchools, kVolunteers };
        // The position in the list becomes the page number, and the expectations rely on it:
        // kWaste is n1.html on both sites. Three of the five are reposts, two are new.
        const std::vector<Story> second
            = { reposted(kSafety, 0), reposted(kWaste, 1), reposted(kSchools, 2), kFloods, kFollowUp };
        serve("a", first, [](const Story& s) {
            return "<h1 class=\"arttitle\">" + s.title + "</h1><div id=\"artbody\">" + paragraphs(s.text, "<p>", "</p>")
                + "</div>";
        });
        // The text before and after the content block lies outside the marks that this site's rule
        // cuts at. Lines end in <br> here instead of standing in <p> elements.
        serve("b", second, [](const Story& s) {
            return "<div class=\"side\">热门：今日要闻</div><h2 class=\"t\">" + s.title + "</h2><div class=\"content\">"
                + paragraphs(s.text, "", "<br>") + "</div><div class=\"foot\">版权所有</div>";
        });
        fixture.start();
    }
    // Stops the server before any member is destroyed, so no request is answered while site goes
    // away.
    ~GwNearCopies() override { fixture.stop(); }

    template <typename Layout> void serve(const std::string& site, const std::vector<Story>& stories, Layout layout)
    {
        auto& s = fixture.server();
        // Captures by value: the handlers outlive the constructor's local story lists and need
        // their own copies of stories and layout.
        s.Get("/" + site + "/index.html", [=](const httplib::Request&, httplib::Response& res) {
            std::string list = "<html><body><!--list start-->";
            for (std::size_t i = 0; i < stories.size(); ++i)
                list += "<a href=\"n" + std::to_string(i) + ".html\">" + stories[i].title + "</a>";
            res.set_content(list + "<!--list end--></body></html>", "text/html; charset=utf-8");
        });
        // The pattern takes a single digit, so a site can serve at most ten stories, n0 to n9;
        // at() throws for a number beyond the list.
        s.Get("/" + site + R"(/n(\d)\.html)", [=](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<html><body>" + layout(stories.at(std::stoul(req.matches[1]))) + "</body></html>",
                            "text/html; charset=utf-8");
        });
    }

    // Called by hand, unlike GoogleTest's SetUp, because each test chooses the switch. It returns
    // void, as the ASSERT macros require.
    void setUp(bool skipSimilar)
    {
        const auto forum = gwtest::presetForum("wordpress", fixture.url("/"), RecordedWordPress::kLogin,
                                               RecordedWordPress::kPassword);
        ASSERT_EQ(gw({ "forum", "save", "-" }, forum.dump()).status, 0);
        const auto rule = [&](const char* title, const char* site, const char* titleStart, const char* titleEnd,
                              const char* bodyStart, const char* bodyEnd) {
            // Neither layout nests a div in the body, so the first </div> after the body's start
            // is its end.
            const nlohmann::json document = { { "rule",
                                                { { "Title", title },
                                                  { "SURL", fixture.url(std::string("/") + site + "/index.html") },
                                                  { "CharSet", "UTF-8" },
                                                  { "TargetForumName", "WordPress" },
                                                  { "TargetFID", 2 },
                                                  { "ListStartStr", "<!--list start-->" },
                                                  { "ListEndtStr", "<!--list end-->" },
                                                  { "URLinclude", ".html" },
                                                  { "CTitleStart", titleStart },
                                                  { "CTitleEnd", titleEnd },
                                                  { "CTextStart", bodyStart },
                                                  { "CTextEnd", bodyEnd },
                                                  { "CArticalUBBCode", 1 },
                                                  { "SkipSimilar", skipSimilar } } } };
            ASSERT_EQ(gw({ "rule", "save", "-" }, document.dump()).status, 0);
        };
        // These marks repeat the markup of the layouts in the constructor; change both together.
        rule("甲站", "a", "<h1 class=\"arttitle\">", "</h1>", "<div id=\"artbody\">", "</div>");
        rule("乙站", "b", "<h2 class=\"t\">", "</h2>", "<div class=\"content\">", "</div>");
    }

    // One entry per post, so a story posted twice shows up twice. Sorting makes the comparison
    // independent of the posting order.
    std::vector<std::string> postedTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& post : site.posts())
            titles.push_back(post.title);
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    TempHome home;
    // Has to be declared before site, which is constructed from it.
    gw::demo::FixtureServer fixture;
    RecordedWordPress site;
};

TEST_F(GwNearCopies, EachStoryIsPostedOnceWhenTheRulesSkipNearCopies)
{
    setUp(true);
    const auto first = gw({ "collect", "甲站" });
    EXPECT_NE(first.out.find("queued 4, posted 4, skipped 0, failed 0"), std::string::npos) << first.out;
    const auto second = gw({ "collect", "乙站" });
    // The three reposts are held back. The flood story, from the same template, and the follow-up,
    // which shares its first half with the safety story, are both posted.
    EXPECT_NE(second.out.find("queued 5, posted 2, skipped 3, failed 0"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("转载：杭州部署安全生产隐患排查 — 相似文章已发布：杭州部署安全生产隐患排查"),
              std::string::npos)
        << second.out;
    std::vector<std::string> expected
        = { kSafety.title, kWaste.title, kSchools.title, kVolunteers.title, kFloods.title, kFollowUp.title };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(postedTitles(), expected);

    const auto held = gw({ "history", "乙站", "--similar" });
    EXPECT_EQ(std::count(held.out.begin(), held.out.end(), '\n'), 3) << held.out;
    // The tab-separated fields are the held article's title and address, then the reason with the
    // posted article's title, then that one's address.
    EXPECT_NE(held.out.find("\t转载：宁波推进垃圾分类源头减量\t" + fixture.url("/b/n1.html")
                            + "\t相似文章已发布：宁波推进垃圾分类源头减量\t" + fixture.url("/a/n1.html") + "\t"),
              std::string::npos)
        << held.out;
    // Held back, they are known: the next run does not look at them again.
    const auto again = gw({ "collect", "乙站" });
    // The five skipped are the two posted and the three held back in the run before.
    EXPECT_NE(again.out.find("queued 5, posted 0, skipped 5, failed 0"), std::string::npos) << again.out;
    EXPECT_EQ(site.posts().size(), 6u);
}

// The counterpart to the test above, on the same pages: it shows that the three skips there come
// from the switch alone.
TEST_F(GwNearCopies, WithoutTheSwitchBothCopiesArrive)
{
    setUp(false);
    gw({ "collect", "甲站" });
    const auto second = gw({ "collect", "乙站" });
    EXPECT_NE(second.out.find("queued 5, posted 5, skipped 0, failed 0"), std::string::npos) << second.out;
    // Four from the first site and five from the second; this also covers the first run, whose
    // result is not checked itself.
    EXPECT_EQ(site.posts().size(), 9u);
    EXPECT_EQ(gw({ "history", "乙站", "--similar" }).out, "");
}

} // namespace
