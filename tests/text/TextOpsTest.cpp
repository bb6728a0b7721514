/*
 * Checks the helpers that cut pieces out of a page, replace text in it and strip its HTML. Most
 * tests compare with fixed results; two others feed random text to cutting and to tag unwrapping
 * and demand exactly what the equivalent regular expression gives. Cutting takes a start and an
 * end marker, which pairPattern turns into one pattern whose group 1 is the piece without its
 * markers. Replacement rules travel as one string: setReplacement adds a rule to the list it is
 * given and returns the new list, which applyReplacementList then runs over a text.
 */
#include "core/text/TextOps.h"
#include "core/text/FieldCodec.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/RegexError.h"
#include "core/text/ReplacementList.h"
#include "core/text/TagUnwrap.h"

#include <gtest/gtest.h>

#include <random>

using namespace gw::text;

namespace {

TEST(CutBetween, EdgeCases)
{
    // Two empty markers give an empty result, not the whole text.
    EXPECT_EQ(cutBetween("abc", "", "", false), "");
    EXPECT_EQ(cutBetween("abc", "x", "y", false), "");
    // Leftmost match: the piece holds the second start marker.
    EXPECT_EQ(cutBetween("[s]1[s]2[e]", "[s]", "[e]", false), "1[s]2");
    // The last argument keeps the markers in the result; with false only the letter a would come
    // back. The first end marker closes the piece, so the second paragraph is not reached.
    EXPECT_EQ(cutBetween("<p>a</p><p>b</p>", "<p>", "</p>", true), "<p>a</p>");
    // Pattern characters in markers are literal.
    EXPECT_EQ(cutBetween("f(x) = a.b; g(x) = c", "g(x) = ", "", false), "");
    // After "(x)=" the text goes on with "1.5;", and the literal dot ends the piece at 1. Read as
    // a pattern, the dot would match the 1 itself and leave an empty piece.
    EXPECT_EQ(cutBetween("f(x)=1.5;", "(x)=", ".", false), "1");
    EXPECT_EQ(cutBetween("x1.5y", "x", ".", false), "1");
    // An empty start marker matches from the first position.
    EXPECT_EQ(cutBetween("abc]d", "", "]", false), "abc");
}

TEST(CutBetween, MarkersIgnoreCaseAndTheWildcardSpansLines)
{
    // The tag differs from the marker in case and breaks across two lines, so one text tests both
    // rules: {*} has to cover everything from the quoted class name to id=7.
    const std::string page = "<DIV Class=\"title\"\r\n id=7>Hello\r\nworld</Div>";
    EXPECT_EQ(cutBetween(page, "<div class={*}>", "</div>", false), "Hello\r\nworld");
    // The wildcard is greedy: it runs to the last place the rest of the pair still matches.
    EXPECT_EQ(cutBetween(page + "<div>x</div>", "<div class={*}>", "</div>", false), "x");
    // Here {*} covers two line ends and the dashes between them. The blanks around the piece are
    // kept.
    EXPECT_EQ(cutBetween("Start\r\n--x--\r\nMIDDLE piece END", "start{*}middle", "end", false), " piece ");
}

TEST(CutAll, JoinsEveryPieceWithTheSeparatorInFront)
{
    const std::string text = "<i>1</i> <i>2</i> <i>3</i>";
    // The separator goes before every piece, the first included, so three pieces give three bars.
    EXPECT_EQ(cutAll(text, "<i>", "</i>", true, "|"), "|1|2|3");
    EXPECT_EQ(cutAll(text, "<i>", "</i>", true, ""), "123");
    // With false the search ends at the first piece, and the separator is not used at all.
    EXPECT_EQ(cutAll(text, "<i>", "</i>", false, "|"), "1");
    // No piece means an empty string, without a lone separator.
    EXPECT_EQ(cutAll(text, "<b>", "</b>", true, "|"), "");
    // A start marker inside a piece starts no new piece.
    EXPECT_EQ(cutAll("<i>a<i>b</i>c</i>", "<i>", "</i>", true, ","), ",a<i>b");
}

// One row of the substitution table: expected is the whole text after its matches have been
// replaced by the expanded replacement, not the replacement alone.
struct ReplaceCase
{
    const char* pattern;
    const char* text;
    const char* replacement;
    const char* expected;
};

class RegexReplaceSubstitution : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(RegexReplaceSubstitution, Expands)
{
    const auto& c = GetParam();
    // The final true turns on the expansion of $ and backslash. The template is printed on failure
    // because many rows share the same pattern and text.
    EXPECT_EQ(regexReplace(c.pattern, c.text, c.replacement, true), c.expected) << c.replacement;
}

// A group number takes two digits where it can: $10 asks for group 10, which two groups do not
// have, and expands to nothing, while ${1}0 gives group 1 and a zero. In the row with fifteen
// groups $14 gives n but $15 gives nothing. A group that took no part in the match is empty. A
// backslash makes the next character literal, so \n gives the letter n. Forms that are not
// references, such as $x or an unclosed ${1, stay as written. x* also matches the empty places
// before a, before b and at the end.
INSTANTIATE_TEST_SUITE_P(
    Templates, RegexReplaceSubstitution,
    testing::Values(ReplaceCase { "(a)(b)", "xabx", "$2$1", "xbax" }, ReplaceCase { "(a)(b)", "ab", "${1}0", "a0" },
                    ReplaceCase { "(a)(b)", "ab", "$10", "" }, ReplaceCase { "(a)(b)", "ab", "$&$&", "abab" },
                    ReplaceCase { "(a)(b)", "ab", "<${&}>", "<ab>" }, ReplaceCase { "(a)(b)", "ab", "\\$1", "$1" },
                    ReplaceCase { "(a)(b)", "ab", "$x$", "$x$" }, ReplaceCase { "(a)(b)", "ab", "${1", "${1" },
                    ReplaceCase { "(a)(b)", "ab", "a\\\\b\\n", "a\\bn" }, ReplaceCase { "(a)|(b)", "b", "[$1]", "[]" },
                    ReplaceCase { "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)(o)", "abcdefghijklmno", "$14$15${14}",
                                  "nn" },
                    ReplaceCase { "x", "axbxc", "", "abc" }, ReplaceCase { "z", "abc", "$0", "abc" },
                    ReplaceCase { "x*", "ab", "-", "-a-b-" }));

TEST(RegexReplace, WithoutSubstitutionInsertsTheReplacementAsWritten)
{
    EXPECT_EQ(regexReplace("(b)", "abc", "[$1\\]", false), "a[$1\\]c");
    // A pattern that does not compile throws instead of returning the input unchanged.
    EXPECT_THROW(regexReplace("(", "abc", "", false), RegexError);
}

TEST(PlainReplace, ScansOnAfterTheInsertedText)
{
    // Case is ignored unless the fourth argument says otherwise, so the capital A is replaced too.
    // The inserted aa contains the search text; scanning it again would never end.
    EXPECT_EQ(plainReplace("a-A-a", "a", "aa"), "aa-aa-aa");
    EXPECT_EQ(plainReplace("a-A-a", "a", "b", true), "b-A-b");
    // An empty search text matches nowhere and leaves the input alone.
    EXPECT_EQ(plainReplace("ab", "", "x"), "ab");
    EXPECT_EQ(plainReplace("中文中", "中", "zh"), "zh文zh");
}

TEST(ApplyReplacementList, AppliesLinesInOrderAndKeepsInputWhenResultIsBlank)
{
    // The first argument is the list so far, empty for a new one. The result has to be passed on
    // to the next call, or the earlier rule is lost.
    std::string list = setReplacement("", "(\\d+)", "<$1>");
    list = setReplacement(list, "<", "[");
    // The second rule works on the output of the first: a12b becomes a<12>b, and only then is
    // there a < to turn into [.
    EXPECT_EQ(applyReplacementList("a12b", list), "a[12>b");
    EXPECT_EQ(applyReplacementList("a12b", ""), "a12b");
    // The rule replaces the whole text with blanks and line ends; such a result is dropped and the
    // input comes back.
    EXPECT_EQ(applyReplacementList("abc", setReplacement("", ".+", " \t\r\n")), "abc");
}

TEST(CleanTags, AlwaysRemovesHandlersScriptsAndInvisibleText)
{
    // Each element after the link tests one reason for removal: a script in mixed case, display
    // none with a blank after the colon, and a zero font size in px on a span and in pt on a font
    // element.
    const std::string html = "<a onclick=\"go()\" href=\"x\">A</a>"
                             "<SCRIPT type=\"text/javascript\">evil()</script>"
                             "<span style=\"display: none\">hidden</span>"
                             "<span style=\"font-size:0px\">tiny</span>"
                             "<font style=\"font-size:0pt\">zero</font>"
                             "<span>seen</span>";
    // The flags are 0, so no element is chosen for unwrapping and the link and the visible span
    // keep their tags. Two blanks remain in the link because only the handler between them is
    // taken out.
    EXPECT_EQ(cleanTags(html, 0), "<a  href=\"x\">A</a><span>seen</span>");
}

TEST(CleanTags, UnwrapsTheChosenElements)
{
    // The flags combine with a bitwise or. Unwrapping drops the opening and closing tags, with
    // their attributes, and keeps the content.
    EXPECT_EQ(cleanTags("<table border=1><tr class=r><td>1</td></tr></table>", frTD | frTR | frTable), "1");
    EXPECT_EQ(cleanTags("<div class=a>x</div>", frTD), "<div class=a>x</div>");
    // Nested divisions: the outer opening tag pairs with the first closing tag.
    EXPECT_EQ(cleanTags("<div id=o>a<div id=i>b</div>c</div>", frDIV), "a<div id=i>bc</div>");
    EXPECT_EQ(cleanTags("<font color=red>r</font><p align=c>p</p>", frFont | frP), "rp");
}

TEST(CutAll, PlainMarkersCutWhatThePairPatternCuts)
{
    // Markers without wildcards are searched for directly; the pieces must be the regex's.
    const std::string pieces[] = { "<h1>", "<H1>", "</h1>", "<!--正文开始-->", "<!--正文结束-->", "正文", "x",
                                   "\r\n", "<",    "\xFF",  "<DIV class=a>",   "</div>" };
    // The pairs include awkward ones: the same text as start and end, an end marker that is also
    // the tail of its start marker, and tags whose case differs from the pieces.
    const std::pair<std::string, std::string> markers[] = { { "<h1>", "</h1>" },
                                                            { "<!--正文开始-->", "<!--正文结束-->" },
                                                            { "<div class=a>", "</DIV>" },
                                                            { "正文", "正文" },
                                                            { "x", "<" },
                                                            { "<!--正文开始-->", "-->" } };
    // The fixed seed makes each run build the same texts, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 14); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        for (const auto& [start, end] : markers) {
            std::string expected;
            Regex::cached(pairPattern(start, end))->forEachMatch(text, [&](const RegexMatch& match) {
                // Group 1 leaves the markers out, as cutAll does; returning true asks for the next
                // match.
                expected += "|" + std::string(match.group(1));
                return true;
            });
            ASSERT_EQ(cutAll(text, start, end, true, "|"), expected) << start << " " << text;
            RegexMatch first;
            const bool found = Regex::cached(pairPattern(start, end))->search(text, 0, first);
            // With true cutBetween keeps its markers, so it is compared with group 0, the whole
            // match, and with an empty string when nothing matches.
            ASSERT_EQ(cutBetween(text, start, end, true), found ? std::string(first.group(0)) : "") << text;
        }
    }
}

TEST(UnwrapElements, AgreesWithTheRegexItStandsFor)
{
    // Nested, unclosed, differently cased and look-alike tags, letters other scripts fold to
    // ASCII ones, and bytes that are no UTF-8.
    const std::string pieces[] = { "<td>",
                                   "<TD class=x>",
                                   "</td>",
                                   "</TD>",
                                   "<td",
                                   ">",
                                   "<",
                                   "x",
                                   "中",
                                   "<tdx>",
                                   "</td >",
                                   "\n",
                                   "<tr>",
                                   "</tr>",
                                   "<Tr a='b>c'>",
                                   "<track>",
                                   "<tbody>",
                                   "</TBODY>",
                                   "<p>",
                                   "</p>",
                                   "<pre>",
                                   "\xC4\xB1",
                                   "\xC4\xB0",
                                   "\xE2\x84\xAA",
                                   "\xFF" };
    // The x option makes the blank in a pattern such as <tr [^<]*> count for nothing, so it also
    // matches a bare <tr> and the look-alike <track>. [^<]* is greedy: the opening tag runs to the
    // last > before the next <. unwrapElements has to repeat both.
    const std::pair<std::string, std::string> tags[] = {
        { "td", "(?igmx)<td[^<]*>(.*?)</td>" },           { "tr", "(?igmx)<tr [^<]*>(.*?)</tr>" },
        { "tbody", "(?igmx)<tbody [^<]*>(.*?)</tbody>" }, { "p", "(?igmx)<p [^<]*>(.*?)</p>" },
        { "div", "(?igmx)<div [^<]*>(.*?)</div>" },
    };
    std::mt19937 random(5);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 16); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        for (const auto& [name, pattern] : tags)
            ASSERT_EQ(unwrapElements(text, name), regexReplace(pattern, text, "$1", true)) << name << ": " << text;
    }
    // The outer opening tag pairs with the first closing tag, and the scan goes on behind it. The
    // inner opening tag and the last closing tag are therefore left over.
    EXPECT_EQ(unwrapElements("<DIV><div>a</DIV>b</div>", "div"), "<div>ab</div>");
}

TEST(CleanTags, WorksOnTextThatIsOrIsNotValidUtf8)
{
    EXPECT_EQ(cleanTags("<td>中文</td><script>x()</script><td>字</td>", frTD), "中文字");
    // A page left in GBK: matched byte by byte, the bytes kept as they are.
    EXPECT_EQ(cleanTags("<td>\xB0\xA1</td><script>x()</script><td>\xFF</td>", frTD), "\xB0\xA1\xFF");
}

TEST(NormalizeBreaks, CollapsesBlankLinesBetweenLineFeedAndReturn)
{
    // Only a line feed followed by a return is collapsed, with the blanks between them. In the
    // next check the return comes first, so the text stays as it is.
    EXPECT_EQ(normalizeBreaks("a\n \t\rb"), "a\r\nb");
    EXPECT_EQ(normalizeBreaks("a\r\nb"), "a\r\nb");
}

} // namespace
