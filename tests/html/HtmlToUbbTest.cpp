/*
 * Checks the conversion of HTML fragments to UBB tags together with the helpers around it: plain
 * text extraction, Flash parameters, address resolution and clipboard intake. Short element
 * conversions run as a parameterised suite, while media objects, multi-step cases and broken input
 * have tests of their own. Most of them resolve against one shared base address. The flavour
 * number handed to htmlToUbb changes the shape of the tags, above all for media.
 */
#include "core/html/HtmlToUbb.h"
#include "core/html/HtmlEntities.h"

#include <gtest/gtest.h>

using namespace gw::html;

namespace {

constexpr const char* kBase = "http://site.com/news/a.html";

// The pointers refer to string literals, which live for the whole run, so the copies kept by the
// parameter generator stay valid. Text with an embedded NUL cannot be given this way, because a
// plain pointer is read only up to the first NUL.
struct UbbCase
{
    const char* html;
    int flavour;
    const char* expected;
};

class HtmlToUbbCases : public testing::TestWithParam<UbbCase>
{
};

TEST_P(HtmlToUbbCases, Converts)
{
    const auto& c = GetParam();
    EXPECT_EQ(htmlToUbb(c.html, c.flavour, kBase), c.expected) << c.html;
}

// The %s is a plain marker that flashObject replaces, not a printf format. It stands behind the
// other params, so an added param comes last.
constexpr const char* kFlashObject
    = "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" width=\"300\" height=\"200\">"
      "<param name=\"movie\" value=\"m.swf\"><param name=\"quality\" value=\"high\">%s</object>";

// Swaps the two marker characters for the extra markup; an empty string just removes them. The
// marker has to be present, since replace throws std::out_of_range when find returns npos.
std::string flashObject(const std::string& extra)
{
    std::string s = kFlashObject;
    return s.replace(s.find("%s"), 2, extra);
}

// A line end that the converter adds is \r\n, while one already in the source stays as it was, so
// a bare \n between two paragraphs remains a single \n. For an embed, flavour 0 writes a size and
// falls back to 450,398 when the element has none, flavour 1 writes no size, and flavour 2 leaves
// the embed out.
INSTANTIATE_TEST_SUITE_P(
    Elements, HtmlToUbbCases,
    testing::Values(
        UbbCase { "", 0, "" },
        UbbCase { "<strong>s</strong> <b>b</b><u>u</u><I>i</I><em>e</em>", 0,
                  "[b]s[/b] [b]b[/b][u]u[/u][i]i[/i][i]e[/i]" },
        // An escaped tag is text, not markup.
        UbbCase { "&lt;b&gt;bold&lt;/b&gt; <b>b</b>", 0, "<b>bold</b> [b]b[/b]" },
        // References come out as characters, once; the opening line break goes.
        UbbCase { "\n<p>&nbsp;a&lt;30&amp;b &amp;lt; &#x4E2D;&#25991; &bogus; a&b</p>", 0,
                  "\xC2\xA0"
                  "a<30&b &lt; 中文 &bogus; a&b" },
        UbbCase { "<a href=\"../x.html\"><img src=\"/i.gif\"></a>", 0,
                  "[url=http://site.com/x.html][img]http://site.com/i.gif[/img][/url]" },
        UbbCase { "<a href=\"about:blankp.html\">p</a>", 0, "[url=http://site.com/news/p.html]p[/url]" },
        UbbCase { "<a name=\"top\">Top</a>", 0, "Top" },
        UbbCase { "<font color=\"red\">r</font>", 0, "[color=red]r[/color]" },
        UbbCase { "<font size=2 color=blue face=\"Arial\">f</font>", 1,
                  "[font=Arial][color=blue][size=2]f[/font][/color][/size]" },
        UbbCase { "<p align=\"center\">c</p><p>plain</p>", 0, "[align=center]c[/align]\r\nplain" },
        // A block boundary is a line end where the source has none; none is doubled where it has.
        UbbCase { "<p>第一段。</p><p>第二段</p>", 0, "第一段。\r\n第二段" },
        UbbCase { "<p>一</p>\n<p>二</p>", 0, "一\n二" },
        UbbCase { "<div>甲<div><b>乙</b></div>丙</div><h2>丁</h2>", 0, "甲\r\n[b]乙[/b]\r\n丙\r\n丁" },
        UbbCase { "<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", 0, "12\r\n3" },
        UbbCase { "一<br><p>二</p>", 0, "一\r\n二" },
        UbbCase { "<ul><li>a<li>b</ul><ol><li>c</ol>", 0, "[list][li]a[li]b[/list][list=1][li]c[/list]" },
        UbbCase { "a<br>b<BR/>c", 0, "a\r\nb\r\nc" },
        UbbCase { "<textarea rows=3>line 1\r\nline 2</textarea>", 0, "[code]line 1\r\nline 2[/code]" },
        UbbCase { "<div onclick=\"go()\">t<script type=\"x\">bad()</script><span style=\"display:none\">h</span></div>",
                  0, "t" },
        UbbCase { "<embed type=\"application/x-shockwave-flash\" src=\"/f.swf\">", 0,
                  "[flash=450,398]http://site.com/f.swf[/flash]" },
        UbbCase { "<embed src=\"http://x.com/f.swf\" type=\"application/x-shockwave-flash\">", 1,
                  "[flash]http://x.com/f.swf[/flash]" },
        UbbCase { "<embed src=\"f.swf\" type=\"application/x-shockwave-flash\">", 2, "" }));

// One decoder for every piece of markup turned into text: references decoded once.
TEST(MarkupText, DecodesReferencesOnce)
{
    // stripTags drops &nbsp; altogether, in capitals too, instead of turning it into a space.
    EXPECT_EQ(stripTags("<p class=x>a&nbsp;b</p><br/>&NBSP;c"), "abc");
    // &amp;lt; becomes &lt; and stops there; a second decoding would make it a bare <. The lone <
    // in "1 < 2" opens no tag and is kept.
    EXPECT_EQ(stripTags("&amp;lt;b&amp;gt; 1 < 2"), "&lt;b&gt; 1 < 2");
    EXPECT_EQ(stripTags("&quot;x&quot; &LT;"), "\"x\" &LT;");
    // Unlike stripTags, textLine keeps a gap where &nbsp; stood. It also trims both ends and folds
    // the newline and the blank after it into one space.
    EXPECT_EQ(textLine("  <b>引号标题：</b>他说&quot;你好&quot; &amp;\n &lt;再见&gt;&nbsp;&amp;lt; "),
              "引号标题：他说\"你好\" & <再见> &lt;");
}

TEST(HtmlToUbb, MediaObjectsByKindAndFlavour)
{
    // For Flash, flavour 0 writes the width and height, flavour 1 leaves them out, and flavour 7
    // gives the bare address without a tag.
    EXPECT_EQ(htmlToUbb(flashObject(""), 0, kBase), "[flash=300,200]http://site.com/news/m.swf[/flash]");
    EXPECT_EQ(htmlToUbb(flashObject(""), 1, kBase), "[flash]http://site.com/news/m.swf[/flash]");
    EXPECT_EQ(htmlToUbb(flashObject(""), 7, kBase), "http://site.com/news/m.swf");
    // FlashVars travel as the query string of the movie address: m.swf with a=1&b=2 gives
    // m.swf?a=1&b=2.
    EXPECT_EQ(htmlToUbb(flashObject("<param name=\"FlashVars\" value=\"a=1&b=2\">"), 1, kBase),
              "[flash]http://site.com/news/m.swf?a=1&b=2[/flash]");

    // No param names a movie, so the object gives no output at all, and the text behind it must
    // still come through.
    const std::string noMovie = "<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\">"
                                "<param name=\"quality\" value=\"high\"></object>after";
    EXPECT_EQ(htmlToUbb(noMovie, 0, kBase), "after");

    const std::string real = "<object classid=\"clsid:CFCDAA03-8BE4-11cf-B84B-0020AFBBCCFA\" width=320 height=240>"
                             "<param name=\"src\" value=\"v.rm\"></object>";
    EXPECT_EQ(htmlToUbb(real, 0, kBase), "[rm]http://site.com/news/v.rm[/rm]");
    // The sizes go the other way round from Flash: here flavour 1 carries them and flavour 0 does
    // not.
    EXPECT_EQ(htmlToUbb(real, 1, kBase), "[rm=320,240,0]http://site.com/news/v.rm[/rm]");
    const std::string wmv = "<object classid=\"CLSID:6BF52A52-394A-11d3-B153-00C04F79FAA6\" width=1 height=2>"
                            "<param name=\"URL\" value=\"v.wmv\"></object>";
    EXPECT_EQ(htmlToUbb(wmv, 0, kBase), "[wmv]http://site.com/news/v.wmv[/wmv]");
    EXPECT_EQ(htmlToUbb(wmv, 1, kBase), "[wmv=1,2,0]http://site.com/news/v.wmv[/wmv]");
    // An unknown class id gives nothing even though a src param is present; only the text after
    // the object remains.
    EXPECT_EQ(htmlToUbb("<object classid=\"clsid:other\"><param name=\"src\" value=\"v\"></object>x", 0, kBase), "x");
}

TEST(FlashParamURL, LaterAddressesWinAndFlashVarsAreAppended)
{
    // movie and src both name the address, whatever the case of the param name, and the later one
    // replaces the earlier.
    EXPECT_EQ(flashParamUrl("<param name=\"Movie\" value=\"a.swf\"><param name=\"src\" value=\"b.swf\">"), "b.swf");
    // The variables come before the address here, so they have to be held back until the whole
    // list is read.
    EXPECT_EQ(flashParamUrl("<param name=\"flashvars\" value=\"x=1\"><param name=\"movie\" value=\"a.swf\">"),
              "a.swf?x=1");
    EXPECT_EQ(flashParamUrl("<param name=\"quality\" value=\"high\">"), "");
}

TEST(AbsolutizeFlashURLs, RewritesRelativeFlashAddressesEverywhere)
{
    // With an empty base there is nothing to resolve against, and the text comes back unchanged.
    EXPECT_EQ(absolutizeFlashUrLs("[flash]a.swf[/flash]", ""), "[flash]a.swf[/flash]");
    // The replacement reaches beyond the tag: the plain mention of the same address later in the
    // text is rewritten too, and the query string stays attached.
    EXPECT_EQ(absolutizeFlashUrLs("[flash=1,2]v/a.swf?x=1[/flash] see v/a.swf?x=1", "http://h/p/q.html"),
              "[flash=1,2]http://h/p/v/a.swf?x=1[/flash] see http://h/p/v/a.swf?x=1");
    // Both tag forms naming one address resolve it once.
    EXPECT_EQ(absolutizeFlashUrLs("[flash=1,2]a.swf[/flash][flash]a.swf[/flash][flash]b.swf[/flash]", "http://h/"),
              "[flash=1,2]http://h/a.swf[/flash][flash]http://h/a.swf[/flash][flash]http://h/b.swf[/flash]");
    // An empty tag has no address, so it must not pick up the base address.
    EXPECT_EQ(absolutizeFlashUrLs("[flash][/flash]x", "http://h/"), "[flash][/flash]x");
}

TEST(FixLinksAndImages, ResolvesOrDropsByFlags)
{
    // The about:blank in front is cut off before resolving, so about:blank../x.html is read as
    // ../x.html.
    const std::string html = "<p><a href=\"about:blank../x.html\">link</a> <img src=\"i.gif\" alt=a></p>";
    // Rebuilt tags get quoted attributes: alt=a comes out as alt="a".
    EXPECT_EQ(fixLinksAndImages(html, kBase, 0),
              "<p><a href=\"http://site.com/x.html\">link</a> <img src=\"http://site.com/news/i.gif\" alt=\"a\"></p>");
    // frURL removes the link element but keeps its text, while frIMG removes the image entirely.
    // The flags combine with a bitwise or.
    EXPECT_EQ(fixLinksAndImages(html, kBase, gw::text::frURL),
              "<p>link <img src=\"http://site.com/news/i.gif\" alt=\"a\"></p>");
    EXPECT_EQ(fixLinksAndImages(html, kBase, gw::text::frURL | gw::text::frIMG), "<p>link </p>");
    EXPECT_EQ(fixLinksAndImages("<a name=n>n</a>", kBase, 0), "<a name=\"n\">n</a>");
}

TEST(ClipboardToUbb, TakesTheFragmentTitleAndSource)
{
    // A record in the Windows clipboard layout: header lines first, then the page with its
    // fragment markers. clipboardToUbb is given no base address, so the one for p.jpg has to come
    // from the SourceURL line.
    const std::string windows = "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000300\r\n"
                                "StartFragment:0000000141\r\nEndFragment:0000000264\r\n"
                                "StartSelection:0000000141\r\nEndSelection:0000000264\r\n"
                                "SourceURL:http://site.com/news/a.html\r\n"
                                "<html><head><title>标题</title></head><body><!--StartFragment-->"
                                "<div class=c><img src=\"p.jpg\"><b>x</b></div><!--EndFragment--></body></html>";
    const auto fromWindows = clipboardToUbb(0, windows, "plain");
    EXPECT_EQ(fromWindows.ubb, "[img]http://site.com/news/p.jpg[/img][b]x[/b]");
    EXPECT_EQ(fromWindows.title, "标题");
    EXPECT_EQ(fromWindows.sourceUrl, "http://site.com/news/a.html");
    // html holds the whole record, header lines included, not just the fragment.
    EXPECT_EQ(fromWindows.html, windows);

    // Markers with nothing between them: the plain text, without a source address.
    const auto empty = clipboardToUbb(0, "SourceURL:http://a/\r\n<!--StartFragment--><!--EndFragment-->", "plain");
    EXPECT_EQ(empty.ubb, "plain");
    EXPECT_EQ(empty.sourceUrl, "");

    // Bare HTML as other platforms copy it.
    EXPECT_EQ(clipboardToUbb(1, "<meta charset='utf-8'><strong>s</strong>", "s").ubb, "[b]s[/b]");
    // Without any HTML the plain text is the result.
    EXPECT_EQ(clipboardToUbb(0, "", "just text").ubb, "just text");
}

TEST(HtmlToUbb, BadInputStillGivesOutput)
{
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<font color=red>";
    const std::string nested = htmlToUbb(deep + "x", 0, kBase);
    // [color=red] has 11 characters and [/color] has 8, so 10000 levels around one x make 10000 *
    // 19 + 1 = 190001. The exact size shows that each unclosed tag was closed.
    EXPECT_EQ(nested.size(), 10000 * (11 + 8) + 1);
    // The window starts at the innermost opening tag, 110000 - 11 = 109989, and spans 11 + 1 + 8 =
    // 20 characters.
    EXPECT_EQ(nested.substr(10000 * 11 - 11, 20), "[color=red]x[/color]");
    // The explicit length of 10 keeps the NUL and what follows it in the string; without it the
    // input would end after "a". The NUL itself is dropped from the output.
    EXPECT_EQ(htmlToUbb(std::string("<b>a\0b</b>", 10), 0, kBase), "[b]ab[/b]");
    // A lone 0xFF is not valid UTF-8 and comes out as U+FFFD, the bytes EF BF BD. The link is
    // closed although its end tag is cut short.
    EXPECT_EQ(htmlToUbb("<a href=\"x.html\">\xff</a", 0, kBase), "[url=http://site.com/news/x.html]\xEF\xBF\xBD[/url]");
    // A script that never ends keeps its content as text, so the rest of a broken page is not
    // lost; a properly closed script disappears with its content.
    EXPECT_EQ(htmlToUbb("<p>unclosed <script>never ends", 0, kBase), "unclosed never ends");
}

} // namespace
