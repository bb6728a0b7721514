/*
 * Checks how one processing item changes a text. A table-driven test has makeElement() build an
 * element from an item and a page source, applies it to a target in place and compares the result;
 * three suites feed it replacements, insertions and deletions, made by small helpers that set
 * action to 0, 1 or 2. Quote items are tested through QuoteAction directly, which also takes a
 * token list and a page address and can give its value as an XML fragment. The last test covers a
 * broken pattern and an unknown action.
 */
#include "core/collect/items/ItemAction.h"
#include "core/collect/items/QuoteAction.h"
#include "core/text/RegexError.h"

#include <gtest/gtest.h>

using gw::collect::makeElement;
using gw::collect::QuoteAction;
using gw::model::ProcessingItem;

namespace {

// One row of the table: the element is built from item and source, while target is the text that
// apply() changes. The text in what is printed when the row fails, so it should tell the rows
// apart.
struct ItemCase
{
    const char* what;
    gw::model::ProcessingItem item;
    std::string source;
    std::string target;
    std::string expected;
};

// Inside this namespace the fixture's name hides the imported gw::model::ProcessingItem, which is
// why the model type is written out in full here.
class ProcessingItem : public testing::TestWithParam<ItemCase>
{
};

TEST_P(ProcessingItem, Applies)
{
    const auto& c = GetParam();
    auto element = makeElement(c.item, c.source);
    // makeElement() can give an empty result, so the test stops here before it is dereferenced.
    ASSERT_TRUE(element);
    // apply() edits its argument and the parameter is const, so it works on a copy.
    std::string target = c.target;
    element->apply(target);
    EXPECT_EQ(target, c.expected) << c.what;
}

// The meaning of start and end depends on the mode. In mode 0 start is the new text and end the
// text to find. In mode 1 the anchors cut a piece out of the source, and that piece is looked up
// in the target; its replacement is start and end joined when literal, or else the piece that
// start and end mark.
gw::model::ProcessingItem replace(int eType, bool constStr, std::string start, std::string end, std::string prefix = {},
                                  std::string pgdStart = {}, std::string pgdEnd = {})
{
    // Designated initialisers must follow the declaration order of the struct, and fields not
    // named keep their defaults. A reordered ProcessingItem would stop these helpers from
    // compiling.
    return { .start = std::move(start),
             .end = std::move(end),
             .mode = eType,
             .literal = constStr,
             .action = 0,
             .prefix = std::move(prefix),
             .anchorStart = std::move(pgdStart),
             .anchorEnd = std::move(pgdEnd) };
}

// Position 0 puts the text in front and 1 behind: of the whole target in mode 0, of the anchored
// piece in mode 1. Another position, or another mode, leaves the target empty.
gw::model::ProcessingItem insert(int eType, bool constStr, int position, std::string start, std::string end,
                                 std::string prefix = {}, std::string pgdStart = {}, std::string pgdEnd = {})
{
    return { .start = std::move(start),
             .end = std::move(end),
             .mode = eType,
             .literal = constStr,
             .action = 1,
             .prefix = std::move(prefix),
             .insertAt = position,
             .anchorStart = std::move(pgdStart),
             .anchorEnd = std::move(pgdEnd) };
}

// With literal set, start is the text to delete, wildcards included; otherwise start and end are
// markers. The mode is left at its default.
gw::model::ProcessingItem remove(bool constStr, std::string start, std::string end = {})
{
    return { .start = std::move(start), .end = std::move(end), .literal = constStr, .action = 2 };
}

// In "dynamic constant" the anchors cut the AD piece, tags included, out of the source. It is
// found in the target although the case differs, and "RE" plus "PL" takes its place: xREPLy. In
// "dynamic markers" the bracketed piece comes from the target, as the source has no brackets.
// Unlike an insertion, a replacement of an unknown mode leaves the target as it was.
INSTANTIATE_TEST_SUITE_P(
    Replace, ProcessingItem,
    testing::Values(ItemCase { "fixed, any case", replace(0, false, "new", "old"), "", "Old old OLD", "new new new" },
                    ItemCase { "fixed with prefix", replace(0, false, "x", "a", "["), "", "bab", "b[xb" },
                    ItemCase { "fixed, empty find: before every character and at the end", replace(0, false, "-", ""),
                               "", "ab", "-a-b-" },
                    ItemCase { "fixed with wildcard", replace(0, false, "", "<font{*}>"), "", "x<font color=1>y",
                               "xy" },
                    ItemCase { "fixed replacement is literal", replace(0, false, "$1\\", "a"), "", "a", "$1\\" },
                    ItemCase { "dynamic constant", replace(1, true, "RE", "PL", "", "<b>", "</b>"), "<b>AD</b>",
                               "x<B>ad</B>y", "xREPLy" },
                    ItemCase { "dynamic constant, nothing found", replace(1, true, "RE", "PL", "", "<b>", "</b>"),
                               "none", "x", "x" },
                    ItemCase { "dynamic markers", replace(1, false, "[", "]", "", "<i>", "</i>"), "<i>q</i>",
                               "<i>q</i> and [new]", "[new] and [new]" },
                    ItemCase { "dynamic markers not in the target", replace(1, false, "[", "]", "", "<i>", "</i>"),
                               "<i>q</i>", "<i>q</i> only", "<i>q</i> only" },
                    ItemCase { "other kind", replace(5, false, "a", "b"), "", "ab", "ab" }));

// The piece to insert is cut out of the source, or out of the target where the source is empty. An
// anchor that is not found moves the insertion to the start of the target, while markers that find
// nothing insert nothing at all, not even the prefix "P".
INSTANTIATE_TEST_SUITE_P(
    Insert, ProcessingItem,
    testing::Values(ItemCase { "fixed at the start of an empty title", insert(0, false, 0, "[转]", "", "#"), "", "",
                               "#[转]" },
                    ItemCase { "fixed at the end", insert(0, false, 1, "END", "", "-"), "", "body", "body-END" },
                    ItemCase { "fixed, other position", insert(0, false, 2, "x", ""), "", "body", "" },
                    ItemCase { "constant before the position", insert(1, true, 0, "NEW", "", "", "<p>", "</p>"), "src",
                               "a<p>x</p>", "aNEW<p>x</p>" },
                    ItemCase { "found in the source, position at the very start",
                               insert(1, false, 0, "<i>", "</i>", ">", "<p>", "</p>"), "<i>src</i>", "<p>x</p>",
                               "><i>src</i><p>x</p>" },
                    ItemCase { "after a position that is not found: at the start",
                               insert(1, false, 1, "<i>", "</i>", "", "<h1>", "</h1>"), "", "<i>t</i>body",
                               "<i>t</i><i>t</i>body" },
                    ItemCase { "after the position", insert(1, false, 1, "<i>", "</i>", "", "<h1>", "</h1>"), "",
                               "<h1>T</h1><i>x</i>", "<h1>T</h1><i>x</i><i>x</i>" },
                    ItemCase { "markers that find nothing insert nothing",
                               insert(1, false, 0, "<i>", "</i>", "P", "<p>", "</p>"), "none", "<p>x</p>", "<p>x</p>" },
                    ItemCase { "dynamic, other position", insert(1, false, 3, "a", "b"), "", "body", "" },
                    ItemCase { "other kind", insert(2, false, 0, "a", "b"), "", "body", "" }));

// The greedy wildcard runs from the first comment opening to the last closing, so the b between
// the two comments goes as well and "ac" is left. Markers delete pair by pair, so there the b
// between the two spans stays.
INSTANTIATE_TEST_SUITE_P(
    Delete, ProcessingItem,
    testing::Values(ItemCase { "constant is case-sensitive", remove(true, "ad"), "ad AD ad", "ignored", " AD " },
                    ItemCase { "constant with a greedy wildcard", remove(true, "<!--{*}-->"), "a<!-- x -->b<!--y-->c",
                               "", "ac" },
                    ItemCase { "markers without an end delete the start marker in any case", remove(false, "ad"),
                               "ad AD x", "", "  x" },
                    ItemCase { "markers delete the piece with them", remove(false, "<span>", "</span>"),
                               "a<SPAN>x</span>b<span>y</span>", "", "ab" }));

gw::model::ProcessingItem quote(bool constStr, std::string start, std::string end, bool ubb = false,
                                std::string clear = {})
{
    return { .name = "来源",
             .start = std::move(start),
             .end = std::move(end),
             .literal = constStr,
             .action = 3,
             .fieldName = "from",
             .clearTags = std::move(clear),
             .toUbb = ubb };
}

TEST(QuoteElement, FillsTheFieldOnlyWithNonBlankValues)
{
    const gw::text::TokenList tokens;
    std::string field = "old";
    // With literal set, start is itself the value, so the empty source does not matter.
    QuoteAction constant(quote(true, "固定值", ""), "", tokens, "http://h/p/1.html");
    constant.apply(field);
    EXPECT_EQ(field, "固定值");
    EXPECT_EQ(constant.xmlFragment(), "<来源><![CDATA[固定值]]></来源>");

    // A value that finds nothing leaves the field's earlier content in place, but the fragment
    // still has the element, with empty CDATA.
    field = "keep";
    QuoteAction missing(quote(false, "<x>", "</x>"), "nothing here", tokens, "http://h/p/1.html");
    missing.apply(field);
    EXPECT_EQ(field, "keep");
    EXPECT_EQ(missing.xmlFragment(), "<来源><![CDATA[]]></来源>");
}

TEST(QuoteElement, CleansResolvesAndConverts)
{
    const gw::text::TokenList tokens;
    const std::string page = "<div id=x><a href='/a'>L</a> <b>t</b><img src='i.gif'></div>";
    std::string field;
    QuoteAction ubb(quote(false, "<div id=x>", "</div>", true), page, tokens, "http://h/p/1.html");
    ubb.apply(field);
    EXPECT_EQ(field, "[url=http://h/a]L[/url] [b]t[/b][img]http://h/p/i.gif[/img]");

    // Clearing links removes the tags and keeps their text, while an image goes entirely. Bold is
    // not in the list and stays as HTML, because toUbb is off.
    QuoteAction cleared(quote(false, "<div id=x>", "</div>", false, "[frURL,frIMG]"), page, tokens,
                        "http://h/p/1.html");
    cleared.apply(field);
    EXPECT_EQ(field, "L <b>t</b>");
}

TEST(ProcessingItems, BrokenPatternsRaiseOutOfApply)
{
    std::string target = "text";
    EXPECT_THROW(makeElement(insert(1, true, 0, "(", ""), "src")->apply(target), gw::text::RegexError);
    // An unknown action gives an empty result instead of an exception, so callers have to test it
    // before apply().
    EXPECT_FALSE(makeElement({ .action = 9 }, ""));
}

} // namespace
