/*
 * Runs whole rules against a local server whose pages can be cut by marker strings or picked by
 * css: and xpath: selectors. rule() builds a rule from the five start fields, RuleTrial collects
 * an article and ListWalker the list links, and the selector rules must give the same result as
 * the string rule. The other tests check what is reported when a selector or marker finds nothing,
 * and how the article is found with autoContent and no title or body markers.
 */
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "core/collect/health/ArticleReplay.h"
#include "core/collect/health/RuleHealth.h"
#include "core/collect/list/ListWalker.h"
#include "core/collect/run/RuleTrial.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::collect;

namespace {

// A site whose pages are marked both ways: comments to cut between, classes to select.
class SelectorRules : public testing::Test
{
protected:
    // The handlers are registered before start(), so the first request already finds them.
    // /a2.html and /a3.html have none: they appear only as links whose addresses are compared.
    void SetUp() override
    {
        auto& s = m_fixture.server();
        s.Get("/list.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><div id=\"nav\"><a href=\"/x.html\">导航</a></div><!--list-->"
                            "<ul class=\"news\"><li><a href=\"a1.html\">文章一</a></li>"
                            "<li><a href=\"a2.html\">文章二</a></li></ul><!--/list-->"
                            "<div class=\"pages\"><a class=\"next\" href=\"list2.html\">下一页</a></div>"
                            "</body></html>",
                            "text/html; charset=utf-8");
        });
        s.Get("/list2.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><!--list--><ul class=\"news\"><li><a href=\"a3.html\">文章三</a></li></ul>"
                            "<!--/list--></body></html>",
                            "text/html; charset=utf-8");
        });
        // Serves both pages of the article: group 1 is "_2" for the second and empty for the
        // first. The content element wraps the body comments, so a selector picks up the comments
        // too, yet the extracted body has to equal the one cut between them.
        s.Get(R"(/a1(_2)?\.html)", [](const httplib::Request& req, httplib::Response& res) {
            const bool second = req.matches[1].length() > 0;
            std::string page = "<html><body><div class=\"ad\">广告</div><h1 class=\"title\">选择器文章</h1>"
                               "<div class=\"content\"><!--body--><p>"
                + std::string(second ? "第二页正文" : "第一页正文")
                + "</p><p><img src=\"pic.png\"></p><!--/body--></div>";
            // Only the first page links onward, which ends the article's paging after page two.
            if (!second)
                page += "<div class=\"pages\"><!--next--><a class=\"next\" href=\"a1_2.html\">下一页</a></div>";
            res.set_content(page + "</body></html>", "text/html; charset=utf-8");
        });
        s.Get("/rich.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kRichPage, "text/html; charset=utf-8");
        });
        m_fixture.start();
    }

    // Has none of the comments or classes that the string and selector rules look for. Navigation
    // and footer surround two long paragraphs, so the article can be told apart only by its shape.
    // Being static, it can be used in the handler without a capture.
    static constexpr const char* kRichPage
        = "<html><head><title>自动提取的文章_某某网</title></head><body><div class=\"nav\"><a href=\"/\">首页</a>"
          "<a href=\"/gn\">国内</a></div><div class=\"main\"><h1>自动提取的文章</h1><div class=\"text\">"
          "<p>这是第一段正文，篇幅足够长，让自动提取能够认出这里就是文章的正文所在之处。</p>"
          "<p>这是第二段正文，同样写得足够长，以便确认段落都被保留下来，而导航和页脚不会混进来。</p>"
          "</div></div><div class=\"footer\">版权所有 © 某某网</div></body></html>";

    // The end fields follow from the form of the start fields. A list start in comment form gets
    // the closing comment as its end, while css:ul.news gets an empty end, because a selector
    // picks the whole piece by itself. An empty start also gives an empty end. A new marker form
    // needs its own case here, or its end stays empty.
    gw::model::Rule rule(const std::string& title, const std::string& body, const std::string& next,
                         const std::string& list, const std::string& listNext) const
    {
        gw::model::Rule rule;
        rule.title = "选择器";
        rule.charset = "UTF-8";
        rule.listUrl = m_fixture.url("/list.html");
        rule.listStart = list;
        rule.listEnd = list.starts_with("<!--") ? "<!--/list-->" : "";
        rule.listPaging = 1;
        rule.linkMustContain = ".html";
        rule.listNextStart = listNext;
        rule.listNextEnd = listNext.starts_with("<a") ? "\">下一页" : "";
        rule.titleStart = title;
        rule.titleEnd = title.starts_with("<h1") ? "</h1>" : "";
        rule.bodyStart = body;
        rule.bodyEnd = body.starts_with("<!--") ? "<!--/body-->" : "";
        rule.articlePaging = 1;
        rule.articleNextStart = next;
        rule.articleNextEnd = next.starts_with("<!--") ? "\">下一页" : "";
        rule.skipSynonyms = true;
        return rule;
    }

    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer m_fixture;
};

TEST_F(SelectorRules, CssAndXPathRulesTakeWhatTheirStringTwinTakes)
{
    // The string rule has to stay first, as entry 0 is what the others are compared with. The
    // next-page selectors differ on purpose: CSS picks the anchor element and XPath its href
    // attribute, and both must lead to the same address.
    const gw::model::Rule twins[] = {
        rule("<h1 class=\"title\">", "<!--body-->", "<!--next--><a class=\"next\" href=\"", "<!--list-->",
             "<a class=\"next\" href=\""),
        rule("css:h1.title", "css:div.content", "css:.pages a.next", "css:ul.news", "css:div.pages > a"),
        rule("xpath://h1[@class='title']", "xpath://div[@class='content']", "xpath://a[@class='next']/@href",
             "xpath://ul[@class='news']", "xpath://div[@class='pages']/a/@href"),
    };
    std::vector<TrialResult> results;
    std::vector<ExtractedList> lists;
    for (const auto& twin : twins) {
        RuleTrial trial(twin, {});
        results.push_back(trial.run({ m_fixture.url("/a1.html") }));
        ASSERT_TRUE(results.back().fetched);
        ListWalker walker(twin);
        walker.init();
        walker.firstPage();
        // Taken before nextPage(), which refills walker.links with the links of the second list
        // page.
        lists.push_back({ walker.linkArea, walker.links });
        // Emptied so that the single link counted below can only have come from the second list
        // page.
        walker.links.clear();
        std::string area;
        ASSERT_TRUE(walker.nextPage(area)) << twin.listNextStart; // the list's next page by its link
        ASSERT_EQ(walker.links.size(), 1u) << twin.listNextStart;
        EXPECT_EQ(walker.links.links()[0].address, m_fixture.url("/a3.html"));
    }
    // The reference stays valid because nothing is added to results after the loop.
    const ExtractedArticle& text = results[0].article;
    EXPECT_EQ(text.title, "选择器文章");
    // Text of the second page in the body shows that the article's next link was followed and its
    // page appended.
    EXPECT_NE(text.body.find("第二页正文"), std::string::npos) << text.body;
    EXPECT_EQ(text.pagesFollowed, (std::vector<std::string> { m_fixture.url("/a1_2.html") }));
    ASSERT_EQ(lists[0].links.size(), 2u);
    // Starts at 1, since entry 0 is the string rule itself. Title, body, followed pages,
    // attachments and each link's address and text must agree.
    for (std::size_t i = 1; i < results.size(); ++i) {
        const ExtractedArticle& selected = results[i].article;
        EXPECT_EQ(selected.title, text.title) << i;
        EXPECT_EQ(selected.body, text.body) << i;
        EXPECT_EQ(selected.pagesFollowed, text.pagesFollowed) << i;
        EXPECT_EQ(selected.attachments.text(), text.attachments.text()) << i;
        ASSERT_EQ(lists[i].links.size(), lists[0].links.size()) << i;
        for (std::size_t link = 0; link < lists[0].links.size(); ++link) {
            EXPECT_EQ(lists[i].links.links()[link].address, lists[0].links.links()[link].address);
            EXPECT_EQ(lists[i].links.links()[link].text, lists[0].links.links()[link].text);
        }
    }
}

TEST_F(SelectorRules, AHealthCheckNamesASelectorThatMatchesNothing)
{
    // The page's heading has the class title, so this selector matches nothing while the body
    // selector does. The check works on the page the trial already fetched, and its message names
    // the title fields together with the selector.
    const auto broken = rule("css:h1.headline", "css:div.content", "", "css:ul.news", "");
    RuleTrial trial(broken, {});
    const auto result = trial.run({ m_fixture.url("/a1.html") });
    EXPECT_EQ(failingMarker(broken, {}, result.page, false),
              "标题起始字符串/标题结束字符串的选择器没有选中内容：css:h1.headline");
}

TEST_F(SelectorRules, WithoutMarkersTheArticleIsFoundByItsShape)
{
    gw::model::Rule automatic = rule("", "", "", "css:ul.news", "");
    // Title and body markers are empty, which leaves both to the automatic extraction; the list
    // selector plays no part when a single address is tried. The title comes back without the site
    // name that follows it in the page's title element.
    automatic.autoContent = true;
    automatic.articlePaging = 0;
    automatic.bodyFormat = 1; // the HTML as it is, to look at
    RuleTrial trial(automatic, {});
    const auto result = trial.run({ m_fixture.url("/rich.html") });
    ASSERT_TRUE(result.fetched);
    EXPECT_EQ(result.article.title, "自动提取的文章");
    EXPECT_NE(result.article.body.find("这是第一段正文"), std::string::npos) << result.article.body;
    EXPECT_NE(result.article.body.find("这是第二段正文"), std::string::npos);
    // Finding both paragraphs is not enough: navigation and footer text must also stay out of the
    // body.
    EXPECT_EQ(result.article.body.find("首页"), std::string::npos);
    EXPECT_EQ(result.article.body.find("版权所有"), std::string::npos);

    // A rule whose markers broke is told whether the automatic extraction still finds the article.
    gw::model::Rule broken = rule("<h1 class=\"headline\">", "<!--body-->", "", "css:ul.news", "");
    broken.articlePaging = 0;
    // The sample holds the title and a piece of the body known to be right, together with the page
    // already fetched by the first trial, on which neither marker of the broken rule occurs.
    gw::store::RuleSample sample;
    sample.kind = "content";
    sample.url = m_fixture.url("/rich.html");
    sample.title = "自动提取的文章";
    sample.body = "这是第一段正文";
    sample.pages = { result.page };
    const auto check = checkSample(broken, {}, sample);
    // The verdict stays Broken even though automatic extraction finds the article; that finding is
    // only added to the detail text.
    EXPECT_EQ(check.verdict, gw::store::CheckVerdict::Broken);
    EXPECT_NE(check.detail.find("自动提取仍能找到正文"), std::string::npos) << check.detail;
}

} // namespace
