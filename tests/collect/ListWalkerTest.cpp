/*
 * Pins how list page addresses are produced and how links are cut out of the pages. The first two
 * tests drive a ListPageSource alone: create() chooses the paging kind from the rule, next() steps
 * and leaves the address in currentUrl, and link-following paging searches the text the caller put
 * in source. The ListPages tests run a ListWalker against a fixture server, where firstPage() and
 * nextPage() fill links, and charset and cookies can be read from the walker afterwards. Their
 * expected texts depend on the demo pages served.
 */
#include "core/collect/list/ListWalker.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "core/text/ReplacementList.h"

#include <gtest/gtest.h>

using namespace gw::collect;
using gw::model::Rule;

namespace {

// Stops early when next() returns false. The cap matters for numbered paging, which keeps
// returning true after its last page, so an uncapped loop over it would not end.
std::vector<std::string> walk(ListPageSource& generator, int steps)
{
    std::vector<std::string> out;
    for (int i = 0; i < steps && generator.next(); ++i)
        out.push_back(generator.currentUrl);
    return out;
}

TEST(PageGenerators, BatchRangesGoBothWaysAndRepeatTheEnd)
{
    gw::model::Rule rule;
    rule.listPaging = 2;
    rule.listBatchUrl = "http://s/list_{page}.html?p={page}";
    rule.listBatchFrom = "3";
    rule.listBatchTo = "1";
    // From 3 to 1 counts down: 3, 2, 1, and the two further steps give page 1 again instead of
    // ending. Both places of the page token in the address are filled.
    auto down = ListPageSource::create(rule);
    EXPECT_EQ(
        walk(*down, 5),
        (std::vector<std::string> { "http://s/list_3.html?p=3", "http://s/list_2.html?p=2", "http://s/list_1.html?p=1",
                                    "http://s/list_1.html?p=1", "http://s/list_1.html?p=1" }));
    rule.listBatchFrom = "1";
    rule.listBatchTo = "2";
    EXPECT_EQ(walk(*ListPageSource::create(rule), 3),
              (std::vector<std::string> { "http://s/list_1.html?p=1", "http://s/list_2.html?p=2",
                                          "http://s/list_2.html?p=2" }));
    // A bound that is not a number makes create() throw, before any address is asked for.
    rule.listBatchTo = "末页";
    EXPECT_THROW(ListPageSource::create(rule), std::runtime_error);
    rule.listBatchFrom = "";
    EXPECT_THROW(ListPageSource::create(rule), std::runtime_error);
}

TEST(PageGenerators, HandWrittenListsAndNextPageLinks)
{
    gw::model::Rule rule;
    rule.listPaging = 3;
    // The first address is not returned by next(): five steps are allowed and two come back. The
    // line break after the third address adds no empty entry.
    rule.listAddresses = "http://s/first\r\nhttp://s/second\r\nhttp://s/third\r\n";
    EXPECT_EQ(walk(*ListPageSource::create(rule), 5),
              (std::vector<std::string> { "http://s/second", "http://s/third" }));

    rule.listPaging = 1;
    rule.listUrl = "http://s/news/index.html";
    rule.listNextStart = "<a href='";
    rule.listNextEnd = "'>下一页";
    auto next = ListPageSource::create(rule);
    // The first anchor is passed over because its capitals do not match listNextStart. The second
    // gives p/2.html, resolved against the folder of listUrl, so /news/index.html leads to
    // /news/p/2.html.
    next->source = "<A HREF='x.html'>下一页</a> <a href='p/2.html'>下一页</a>";
    EXPECT_EQ(walk(*next, 1), (std::vector<std::string> { "http://s/news/p/2.html" })); // case-sensitive markers
    next->source = "no link";
    EXPECT_FALSE(next->next());

    // With paging 0 there is nothing after the first page, so the first next() is already false.
    rule.listPaging = 0;
    EXPECT_FALSE(ListPageSource::create(rule)->next());
}

class ListPages : public testing::Test
{
protected:
    void SetUp() override { m_fixture.start(); }

    gw::model::Rule newsRule() const
    {
        gw::model::Rule rule;
        rule.listUrl = m_fixture.url("/news/list.html");
        rule.charset = "UTF-8"; // not used for list pages
        rule.listStart = gw::demo::DemoSource::kListStart;
        rule.listEnd = gw::demo::DemoSource::kListEnd;
        rule.linkMustContain = "/";
        // The blank second line must not count as an exclusion. An empty string is contained in
        // every address, so it would drop all links.
        rule.linkMustNotContain = "/ad/\r\n   \r\n";
        rule.listPaging = 1;
        rule.listNextStart = "<a href='";
        rule.listNextEnd = "'>下一页";
        return rule;
    }

    TempHome m_home;
    gw::demo::FixtureServer m_fixture;
    // Takes m_fixture, so it has to be declared after it: members are initialised in declaration
    // order.
    gw::demo::DemoSource m_source { m_fixture };
};

TEST_F(ListPages, FirstPageLinksAreAbsoluteFilteredAndUnique)
{
    ListWalker walker(newsRule());
    walker.init();
    walker.firstPage();
    EXPECT_EQ(walker.charset, "gb2312");
    const auto base = m_fixture.url("/news/");
    // text() writes one link per line: the address, a backtick, the link text, CRLF.
    EXPECT_EQ(walker.links.text(),
              base + "art/1.html`第一篇文章的完整标题\r\n" + base + "art/2.html`第二篇\r\n" + base
                  + "art/3.html?from=list`第三&篇\r\n");

    std::string area;
    ASSERT_TRUE(walker.nextPage(area));
    EXPECT_EQ(walker.links.text(), base + "art/5.html`第五篇\r\n"); // still read as GBK
    EXPECT_FALSE(walker.nextPage(area));
}

TEST_F(ListPages, IncludeExcludeAndRewriting)
{
    gw::model::Rule rule = newsRule();
    // An empty linkMustContain lets no link through; it does not mean "accept all".
    rule.linkMustContain = "";
    ListWalker nothing(rule);
    nothing.firstPage();
    EXPECT_TRUE(nothing.links.empty());

    rule = newsRule();
    // The capitals still match the art/ addresses, so this filter ignores case. The rewrite then
    // turns all three links into art/all.html; equal addresses become one entry, which carries the
    // text of the third link.
    rule.linkMustContain = "ART/";
    rule.linkReplacements = gw::text::setReplacement("", "art/\\d\\.html.*", "art/all.html");
    ListWalker merged(rule);
    merged.firstPage();
    EXPECT_EQ(merged.links.text(), m_fixture.url("/news/art/all.html") + "`第三&篇\r\n");

    // Without area markers no links are taken; the whole page does not stand in for the area.
    rule.listStart.clear();
    rule.listEnd.clear();
    ListWalker noArea(rule);
    noArea.firstPage();
    EXPECT_TRUE(noArea.links.empty());

    rule = newsRule();
    rule.linkReplacements = gw::text::setReplacement("", "(", "x");
    ListWalker broken(rule);
    broken.firstPage(); // a broken rewrite pattern: no links, no error
    EXPECT_TRUE(broken.links.empty());
}

TEST_F(ListPages, NumberedPagesAndMembersOnlyLists)
{
    gw::model::Rule rule = newsRule();
    rule.listPaging = 2;
    rule.listBatchUrl = m_fixture.url("/news/page_{page}.html");
    // firstPage() reads listUrl, and the numbered addresses start with the first nextPage(): page
    // 3, then page 2.
    rule.listBatchFrom = "3";
    rule.listBatchTo = "2";
    ListWalker walker(rule);
    walker.init();
    walker.firstPage();
    std::string area;
    ASSERT_TRUE(walker.nextPage(area));
    EXPECT_EQ(walker.links.links().at(0).text, "第3页文章");
    ASSERT_TRUE(walker.nextPage(area));
    EXPECT_EQ(walker.links.links().at(0).text, "第2页文章");

    gw::model::Rule members;
    members.listUrl = m_fixture.url("/members/list.html");
    members.listStart = gw::demo::DemoSource::kListStart;
    members.listEnd = gw::demo::DemoSource::kListEnd;
    members.linkMustContain = "/";
    ListWalker locked(members);
    locked.firstPage();
    EXPECT_TRUE(locked.links.empty());

    // The same list again, now with a login. firstPage() logs in by itself, without a separate
    // call, and the session cookie can be read from the walker afterwards.
    members.needsLogin = true;
    members.loginUrl = m_fixture.url("/members/login.html");
    members.loginPostUrl = "dologin";
    members.loginFields = "token={default}\r\nusername=reader\r\npassword=pw\r\n";
    ListWalker member(members);
    member.firstPage();
    EXPECT_EQ(member.links.text(), m_fixture.url("/members/secret.html") + "`会员文章\r\n");
    EXPECT_NE(member.cookies.find("member=ok"), std::string::npos);
}

} // namespace
