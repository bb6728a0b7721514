/*
 * Pins down how a fragment of HTML is parsed, walked, edited, turned into text and written back.
 * Each test loads a fragment, checks that a document came back before using it, and compares a
 * listing or serialized output with the exact string expected. Markup is repaired while loading,
 * so the output is normalized and seldom equals the input byte for byte. Invalid bytes, extreme
 * nesting and oversized input are covered as well.
 */
#include "core/html/HtmlDocument.h"

#include <gtest/gtest.h>

using gw::html::HtmlDocument;
using gw::html::HtmlElement;

namespace {

// Adds a space after every name, the last included, so the expected strings end in one.
std::string tags(const std::vector<HtmlElement>& elements)
{
    std::string out;
    for (const auto& e : elements)
        out += e.tagName() + " ";
    return out;
}

TEST(HtmlDocument, WalksElementsInDocumentOrder)
{
    const auto doc = HtmlDocument::loadFragment("<div><p>a<b>b</b></p><i>c</i></div><img src=x>");
    ASSERT_TRUE(doc);
    // A parent comes before its children and those before its next sibling: B, inside P, precedes
    // I. elements() also lists the HTML, HEAD and BODY that the fragment never wrote.
    EXPECT_EQ(tags(doc->bodyElements()), "DIV P B I IMG ");
    EXPECT_EQ(tags(doc->elements()), "HTML HEAD BODY DIV P B I IMG ");
    // Leading text stays as written: no implied paragraph.
    EXPECT_EQ(HtmlDocument::loadFragment("  text <b>x</b>")->bodyInnerHtml(), "  text <b>x</b>");
}

TEST(HtmlDocument, SerializesAsABrowsersInnerHtml)
{
    // Names become lower case, values are quoted, missing end tags are added, and a bare attribute
    // gets its own name as value. Escaping depends on the place: &quot; turns into a plain quote
    // in text but stays in an attribute, and script content is not escaped at all.
    const std::pair<const char*, const char*> cases[] = {
        { "<P ALIGN=center>x<BR>y</P>", "<p align=\"center\">x<br>y</p>" },
        { "<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>" },
        { "a &amp; b &lt;c&gt; &nbsp;&quot;", "a &amp; b &lt;c&gt; &nbsp;\"" },
        { "<a title='say \"hi\" &amp; go' href=x>l</a>", "<a title=\"say &quot;hi&quot; &amp; go\" href=\"x\">l</a>" },
        { "<input type=checkbox checked>", "<input type=\"checkbox\" checked=\"checked\">" },
        { "<script>if (a < b && c) x();</script>", "<script>if (a < b && c) x();</script>" },
        { "<!-- note -->中文", "<!-- note -->中文" },
        { "<b>unclosed <i>tags", "<b>unclosed <i>tags</i></b>" },
        { "", "" },
    };
    for (const auto& [html, expected] : cases) {
        const auto doc = HtmlDocument::loadFragment(html);
        ASSERT_TRUE(doc) << html;
        EXPECT_EQ(doc->bodyInnerHtml(), expected) << html;
    }
}

TEST(HtmlDocument, EditsElementsInPlace)
{
    const auto doc
        = HtmlDocument::loadFragment("<a HREF=\"u\">x<b>y</b></a><img src=i><font color=red>f</font><span>gone</span>");
    ASSERT_TRUE(doc);
    // Taken once, before the edits: 0 is the link, 1 the B inside it, 2 the image, 3 the font and
    // 4 the span. These handles stay usable while the tree around them changes.
    auto elements = doc->bodyElements();
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].attribute("href"), "u");
    EXPECT_TRUE(elements[0].hasAttribute("Href"));
    EXPECT_EQ(elements[0].innerHtml(), "x<b>y</b>");
    EXPECT_EQ(elements[2].outerHtml(), "<img src=\"i\">");
    elements[0].setAttribute("href", "v&w");
    // The link goes and its children stay between the two texts, so the href set just before does
    // not appear in the result.
    elements[0].replaceWithChildren("[", "]");
    // The replacement is text, not markup, so its angle brackets come out escaped.
    elements[2].replaceWithText("<img>");
    elements[3].setAttribute("color", "blue");
    elements[4].remove();
    EXPECT_EQ(doc->bodyInnerHtml(), "[x<b>y</b>]&lt;img&gt;<font color=\"blue\">f</font>");
}

TEST(HtmlDocument, RenderedTextIsWhatABrowserShows)
{
    const auto doc = HtmlDocument::loadFragment(
        "<div id=d>  Hello,\r\n   <b>big</b>&nbsp;&amp; <i>bold</i><br>world<p>para</p><script>x()</script></div>");
    ASSERT_TRUE(doc);
    // Runs of blanks and line breaks shrink to one space and leading ones vanish. The br and the
    // start of the paragraph each give CR LF, and the script adds nothing.
    EXPECT_EQ(doc->bodyElements()[0].text(), "Hello, big & bold\r\nworld\r\npara");
}

TEST(HtmlDocument, SurvivesBadInput)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    const auto deepDoc = HtmlDocument::loadFragment(deep + "x");
    ASSERT_TRUE(deepDoc);
    const std::string serialized = deepDoc->bodyInnerHtml();
    // Each level costs 5 characters to open and 6 to close, plus the single x: 1,100,001 in all.
    EXPECT_EQ(serialized.size(), 100000 * 11 + 1);
    // Starts at the innermost opening tag, 5 characters before the x, and spans 5 + 1 + 6
    // characters.
    EXPECT_EQ(serialized.substr(100000 * 5 - 5, 12), "<div>x</div>");

    // The explicit length carries the zero bytes into the string, which would otherwise end at the
    // first one. Parsing drops them.
    const auto nul = HtmlDocument::loadFragment(std::string("a\0b<b>c\0</b>", 11));
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul->bodyInnerHtml(), "ab<b>c</b>");

    // A byte that is not valid UTF-8 is replaced by U+FFFD, written here as its three bytes.
    EXPECT_EQ(HtmlDocument::loadFragment("<b>\xff</b>")->bodyInnerHtml(), "<b>\xEF\xBF\xBD</b>");
    for (const char* html :
         { "<b\xff\xfe>\xc3(x</b>", "<a href=\"unterminated", "</p></div><td>x</table>", "<<<>>>&#;" })
        EXPECT_TRUE(HtmlDocument::loadFragment(html)) << html;
    // One byte over the limit gives no document at all, rather than a truncated one.
    EXPECT_FALSE(HtmlDocument::loadFragment(std::string(HtmlDocument::kMaxDocumentBytes + 1, 'x')));
}

} // namespace
