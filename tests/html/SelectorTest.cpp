/*
 * Selects parts of one small page with css: and xpath: markers and compares what they match. A
 * helper joins the matches with bars, so each row fixes both which elements are found and their
 * order. SelectablePage is then asked for links, inner and outer HTML and text, and malformed
 * markers are checked for the position they report.
 */
#include "core/html/Selector.h"
#include "core/html/HtmlDocument.h"

#include <gtest/gtest.h>

using namespace gw::html;

namespace {

// The rows rely on this exact layout: the footer paragraph outside the article block tells "body >
// p" from ".article > p", and the four list items give the nth-child forms distinct answers.
constexpr const char* kPage = R"(<html><body>
<div id="nav" class="bar top"><a href="/">首页</a><a href="/news/">新闻</a></div>
<div class="article main" data-kind="news-cn">
  <h1 class="title">标题一</h1>
  <p class="lead">导语</p>
  <p>第一段</p>
  <p>第二段<img src="a.png"></p>
  <ul class="related"><li>甲</li><li>乙</li><li>丙</li><li>丁</li></ul>
  <a class="next" href="p2.html">下一页</a>
</div>
<p>页脚</p>
</body></html>)";

// Loads the page afresh for each marker. A match without an element, such as an attribute or a
// computed number, supplies its value instead. No match at all gives an empty string.
std::string texts(const std::string& marker)
{
    const auto document = HtmlDocument::loadPage(kPage);
    std::string out;
    for (const auto& match : Selector::parse(marker).select(*document))
        out += (out.empty() ? "" : "|") + (match.element ? match.element->text() : match.value);
    return out;
}

TEST(Selector, CssSelectsAsBrowsersDo)
{
    const struct
    {
        // For nth-child(-n+2), n = 0 gives 2, n = 1 gives 1 and larger n give nothing, so the
        // first two items match. The only-child row is empty because the bar holds two links.
        const char* css;
        const char* matched;
    } cases[] = {
        { "h1", "标题一" },
        { "#nav a", "首页|新闻" },
        { ".article > p", "导语|第一段|第二段" },
        { "div.article.main p:not(.lead)", "第一段|第二段" },
        { "[data-kind^=news]", "" }, // filled below: the whole block's text
        { "p.lead + p", "第一段" },
        { "p.lead ~ p", "第一段|第二段" },
        { "ul.related li:first-child, ul.related li:last-child", "甲|丁" },
        { "li:nth-child(2n)", "乙|丁" },
        { "li:nth-child(-n+2)", "甲|乙" },
        { "li:nth-of-type(3)", "丙" },
        { "a[href$='.html']", "下一页" },
        { "a[href*=news]", "新闻" },
        { "div[class~=bar] a:only-child", "" },
        { "body > p", "页脚" },
        { "p:contains(\"二段\")", "第二段" },
        { "DIV#NAV", "" }, // ids keep their case
        { "*#nav > *:first-child", "首页" },
    };
    for (const auto& c : cases) {
        const std::string marker = std::string("css:") + c.css;
        // The text of the block includes that of all its children and the whitespace between them,
        // so only a part is looked for. The continue skips the exact comparison with the empty
        // entry in the table.
        if (std::string_view(c.css) == "[data-kind^=news]") {
            EXPECT_NE(texts(marker).find("标题一"), std::string::npos);
            continue;
        }
        EXPECT_EQ(texts(marker), c.matched) << c.css << " → " << Selector::parse(marker).xpath();
    }
}

TEST(Selector, XPathGivesElementsAttributesAndValues)
{
    EXPECT_EQ(texts("xpath://h1"), "标题一");
    EXPECT_EQ(texts("xpath://a[@class='next']/@href"), "p2.html");
    // A number comes back as plain text, "4" with no decimals.
    EXPECT_EQ(texts("xpath:count(//li)"), "4");
    EXPECT_EQ(texts("xpath:string(//p[@class='lead'])"), "导语");

    SelectablePage page(kPage);
    // As a link, an element gives its href, and an attribute node in the next check gives its own
    // value. The address stays relative.
    EXPECT_EQ(page.take("css:a.next", SelectedAs::Link), "p2.html");
    EXPECT_EQ(page.take("xpath://a[@class='next']/@href", SelectedAs::Link), "p2.html");
    // InnerHtml leaves out the p tags themselves, and the last argument is put between the
    // matches.
    EXPECT_EQ(page.take("css:.article > p", SelectedAs::InnerHtml, "\n"), "导语\n第一段\n第二段<img src=\"a.png\">");
    EXPECT_EQ(page.take("css:h1", SelectedAs::OuterHtml), "<h1 class=\"title\">标题一</h1>");
    EXPECT_EQ(page.take("css:h2", SelectedAs::Text), "");
}

TEST(Selector, ABadSelectorIsRefusedWithItsPosition)
{
    const struct
    {
        const char* marker;
        // Counted from 1 over the whole marker with its prefix: css: fills positions 1 to 4, so an
        // empty selector is refused at 5, and in css:p:hover the second colon is at 6.
        std::size_t position;
    } cases[] = {
        { "css:", 5 },          { "css:div >", 10 },
        { "css:a[href", 11 },   { "css:a[href=\"x]", 15 },
        { "css:p:hover", 6 },   { "css:li:nth-child(x)", 18 },
        { "css:正文 ) p", 8 }, // counted in characters, not bytes
        { "xpath://div[", 13 }, { "xpath:", 7 },
    };
    for (const auto& c : cases) {
        try {
            Selector::parse(c.marker);
            // Reached only when parse does not throw; without this line a bad marker that was
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.marker << " was taken";
        } catch (const SelectorError& error) {
            EXPECT_EQ(error.position(), c.position) << c.marker << ": " << error.what();
        }
    }
    EXPECT_TRUE(Selector::isSelector("css:p"));
    // The prefix counts only at the very start, so css: inside ordinary markup does not make a
    // selector.
    EXPECT_FALSE(Selector::isSelector("<div class=\"css:p\">"));
    EXPECT_FALSE(pairSelects("css:p", "</p>")); // with an end marker it is text, as before
}

} // namespace
