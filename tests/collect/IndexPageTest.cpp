/*
 * Checks how list pages are walked and how article links are taken from them. TGetFromSourceHtml
 * produces the address of the next list page in one of several ways chosen by ListPageType, and
 * its tests need no server. TCustumHtmlIndexPage downloads pages from the demo site, cuts out the
 * list area, filters and rewrites the links and moves on with NextPage. FirstPage has to come
 * before NextPage, and Links holds the result of the page read last.
 */
#include "core/collect/list/IndexPage.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "core/text/ReplacementList.h"

#include <gtest/gtest.h>

using namespace gw::collect;
using gw::text::TSiteInfo;

namespace {

// Collects addresses until Next returns false or the steps are used up. The limit is needed
// because a numbered range doesn't end by itself: it repeats its last page.
std::vector<std::string> walk(TGetFromSourceHtml& generator, int steps)
{
    std::vector<std::string> out;
    for (int i = 0; i < steps && generator.Next(); ++i)
        out.push_back(generator.CurrentURL);
    return out;
}

TEST(PageGenerators, BatchRangesGoBothWaysAndRepeatTheEnd)
{
    TSiteInfo rule;
    rule.ListPageType = 2;
    rule.ListURLBachAppendURL = "http://s/list_{page}.html?p={page}";
    rule.ListURLBachAppendStartCode = "3";
    rule.ListURLBachAppendEndCode = "1";
    auto down = TGetFromSourceHtml::create(rule);
    // The range counts down from 3 to 1 and then stays at 1, so five steps give its last address
    // three times. Both {page} marks are replaced.
    EXPECT_EQ(
        walk(*down, 5),
        (std::vector<std::string> { "http://s/list_3.html?p=3", "http://s/list_2.html?p=2", "http://s/list_1.html?p=1",
                                    "http://s/list_1.html?p=1", "http://s/list_1.html?p=1" }));
    rule.ListURLBachAppendStartCode = "1";
    rule.ListURLBachAppendEndCode = "2";
    EXPECT_EQ(walk(*TGetFromSourceHtml::create(rule), 3),
              (std::vector<std::string> { "http://s/list_1.html?p=1", "http://s/list_2.html?p=2",
                                          "http://s/list_2.html?p=2" }));
    // A bound that is not a number is refused when the generator is created, before any page is
    // requested.
    rule.ListURLBachAppendEndCode = "末页";
    EXPECT_THROW(TGetFromSourceHtml::create(rule), std::runtime_error);
    rule.ListURLBachAppendStartCode = "";
    EXPECT_THROW(TGetFromSourceHtml::create(rule), std::runtime_error);
}

TEST(PageGenerators, HandWrittenListsAndNextPageLinks)
{
    TSiteInfo rule;
    rule.ListPageType = 3;
    // The walk begins after the first line, which stands for the page already being read. The line
    // break at the end adds no empty address.
    rule.HMURLBach = "http://s/first\r\nhttp://s/second\r\nhttp://s/third\r\n";
    EXPECT_EQ(walk(*TGetFromSourceHtml::create(rule), 5),
              (std::vector<std::string> { "http://s/second", "http://s/third" }));

    rule.ListPageType = 1;
    rule.SURL = "http://s/news/index.html";
    rule.ListNextPageStartCode = "<a href='";
    rule.ListNextPageEndCode = "'>下一页";
    auto next = TGetFromSourceHtml::create(rule);
    next->Source = "<A HREF='x.html'>下一页</a> <a href='p/2.html'>下一页</a>";
    EXPECT_EQ(walk(*next, 1), (std::vector<std::string> { "http://s/news/p/2.html" })); // case-sensitive markers
    next->Source = "no link";
    EXPECT_FALSE(next->Next());

    // With type 0 there is no next page at all.
    rule.ListPageType = 0;
    EXPECT_FALSE(TGetFromSourceHtml::create(rule)->Next());
}

class ListPages : public testing::Test
{
protected:
    void SetUp() override { fixture.start(); }

    // A rule for the demo news list; tests change single fields of their own copy. It depends on
    // the port of the running server, so it can't be built before SetUp.
    TSiteInfo newsRule() const
    {
        TSiteInfo rule;
        rule.SURL = fixture.url("/news/list.html");
        rule.CharSet = "UTF-8"; // not used for list pages
        rule.ListStartStr = gw::demo::DemoSource::kListStart;
        rule.ListEndtStr = gw::demo::DemoSource::kListEnd;
        rule.URLinclude = "/";
        // The second line holds just spaces. It must be ignored, because an empty text would be
        // found in any address and exclude all links.
        rule.URLexclude = "/ad/\r\n   \r\n";
        rule.ListPageType = 1;
        rule.ListNextPageStartCode = "<a href='";
        rule.ListNextPageEndCode = "'>下一页";
        return rule;
    }

    TempHome home;
    gw::demo::FixtureServer fixture;
    gw::demo::DemoSource source { fixture };
};

TEST_F(ListPages, FirstPageLinksAreAbsoluteFilteredAndUnique)
{
    TCustumHtmlIndexPage walker(newsRule());
    walker.Init();
    walker.FirstPage();
    // The name comes from the downloaded page, not from the UTF-8 set in the rule.
    EXPECT_EQ(walker.Charset, "gb2312");
    const auto base = fixture.url("/news/");
    // Links are written as address, backquote and title, one per line. The result has no /ad/ link
    // and no repeated address.
    EXPECT_EQ(walker.Links.text(),
              base + "art/1.html`第一篇文章的完整标题\r\n" + base + "art/2.html`第二篇\r\n" + base
                  + "art/3.html?from=list`第三&篇\r\n");

    std::string area;
    // NextPage follows the next link of the page just read and replaces Links with the new page's
    // articles.
    ASSERT_TRUE(walker.NextPage(area));
    EXPECT_EQ(walker.Links.text(), base + "art/5.html`第五篇\r\n"); // still read as GBK
    EXPECT_FALSE(walker.NextPage(area));
}

TEST_F(ListPages, IncludeExcludeAndRewriting)
{
    TSiteInfo rule = newsRule();
    // An empty include list lets nothing through; it does not mean that everything is accepted.
    rule.URLinclude = "";
    TCustumHtmlIndexPage nothing(rule);
    nothing.FirstPage();
    EXPECT_TRUE(nothing.Links.empty());

    rule = newsRule();
    // ART/ still matches art/, so the filter ignores case.
    rule.URLinclude = "ART/";
    // The three addresses become the same one, and .* also removes the query of the third. A
    // single link remains, with the title of the last article.
    rule.ListURLRegReplace = gw::text::setReplacement("", "art/\\d\\.html.*", "art/all.html");
    TCustumHtmlIndexPage merged(rule);
    merged.FirstPage();
    EXPECT_EQ(merged.Links.text(), fixture.url("/news/art/all.html") + "`第三&篇\r\n");

    // Without both markers there is no list area, so no links are taken from the rest of the page.
    rule.ListStartStr.clear();
    rule.ListEndtStr.clear();
    TCustumHtmlIndexPage noArea(rule);
    noArea.FirstPage();
    EXPECT_TRUE(noArea.Links.empty());

    rule = newsRule();
    rule.ListURLRegReplace = gw::text::setReplacement("", "(", "x");
    TCustumHtmlIndexPage broken(rule);
    broken.FirstPage(); // a broken rewrite pattern: no links, no error
    EXPECT_TRUE(broken.Links.empty());
}

TEST_F(ListPages, NumberedPagesAndMembersOnlyLists)
{
    TSiteInfo rule = newsRule();
    rule.ListPageType = 2;
    // The first page is still read from SURL; the numbered addresses begin with the first
    // NextPage, which loads page 3 and then page 2.
    rule.ListURLBachAppendURL = fixture.url("/news/page_{page}.html");
    rule.ListURLBachAppendStartCode = "3";
    rule.ListURLBachAppendEndCode = "2";
    TCustumHtmlIndexPage walker(rule);
    walker.Init();
    walker.FirstPage();
    std::string area;
    ASSERT_TRUE(walker.NextPage(area));
    EXPECT_EQ(walker.Links.links().at(0).text, "第3页文章");
    ASSERT_TRUE(walker.NextPage(area));
    EXPECT_EQ(walker.Links.links().at(0).text, "第2页文章");

    TSiteInfo members;
    members.SURL = fixture.url("/members/list.html");
    members.ListStartStr = gw::demo::DemoSource::kListStart;
    members.ListEndtStr = gw::demo::DemoSource::kListEnd;
    members.URLinclude = "/";
    TCustumHtmlIndexPage locked(members);
    // Without a login the list can't be read, which shows as empty Links and not as an error.
    locked.FirstPage();
    EXPECT_TRUE(locked.Links.empty());

    members.Logon = true;
    members.LogonURL = fixture.url("/members/login.html");
    members.LogOnPostUrl = "dologin";
    members.LogOnInfo = "token={default}\r\nusername=reader\r\npassword=pw\r\n";
    TCustumHtmlIndexPage member(members);
    // FirstPage logs in by itself when Logon is set; the test makes no separate call. The session
    // cookie is then available in Cookies.
    member.FirstPage();
    EXPECT_EQ(member.Links.text(), fixture.url("/members/secret.html") + "`会员文章\r\n");
    EXPECT_NE(member.Cookies.find("member=ok"), std::string::npos);
}

} // namespace
