/*
 * Checks the two text formats that hold pairs: replacement lists, with one encoded
 * pattern=replacement per line, and token lists. Both are written to text and read back, with
 * values that contain the formats' own separators.
 */
#include "core/text/ReplacementList.h"
#include "core/text/FieldCodec.h"
#include "core/text/TokenList.h"

#include <gtest/gtest.h>

using namespace gw::text;

namespace {

TEST(ReplacementList, WritesEncodedLinesAndReadsThemBack)
{
    // The first pair holds an equals sign and a line break, the very characters that divide the
    // list, so it survives only if both sides are encoded before they are joined.
    const std::vector<gw::model::Replacement> items = { { 0, "a=b", "c\r\nd" }, { 0, "(\\d+)", "[$1]" } };
    const std::string text = writeReplacementList(items);
    const auto codec = FieldCodec::rules();
    EXPECT_EQ(text,
              codec.encode("a=b") + "=" + codec.encode("c\r\nd") + "\r\n" + codec.encode("(\\d+)") + "="
                  + codec.encode("[$1]") + "\r\n");
    EXPECT_EQ(readReplacementList(text), items);
    EXPECT_TRUE(readReplacementList("").empty());
}

TEST(ReplacementList, ARepeatedPatternReplacesInPlace)
{
    std::string text = writeReplacementList({ { 0, "x", "1" }, { 0, "y", "2" } });
    text = setReplacement(text, "x", "3");
    EXPECT_EQ(readReplacementList(text), (std::vector<gw::model::Replacement> { { 0, "x", "3" }, { 0, "y", "2" } }));

    // A stored list that repeats a pattern reads as one line at the first position.
    const auto codec = FieldCodec::rules();
    // The lines read x=1, y=2, x=9: the last value wins but keeps the first position, giving x=9,
    // y=2. The final line has no line break and still counts.
    const std::string stored = codec.encode("x") + "=" + codec.encode("1") + "\r\n" + codec.encode("y") + "="
        + codec.encode("2") + "\r\n" + codec.encode("x") + "=" + codec.encode("9");
    EXPECT_EQ(readReplacementList(stored), (std::vector<gw::model::Replacement> { { 0, "x", "9" }, { 0, "y", "2" } }));

    // An empty replacement removes the pattern's line instead of storing an empty value.
    EXPECT_EQ(readReplacementList(setReplacement(text, "x", "")),
              (std::vector<gw::model::Replacement> { { 0, "y", "2" } }));
}

TEST(TokenList, ValuesMayHoldSeparatorsAndLineBreaks)
{
    TokenList tokens;
    tokens.setValue("{CurrentURL}", "http://a/?x=1&y=2");
    tokens.setValue("{ttitle}", "line1\r\nline2");
    tokens.setValue("{FID}", "3");
    const TokenList copy = TokenList::fromText(tokens.text());
    EXPECT_EQ(copy.value("{CurrentURL}"), "http://a/?x=1&y=2");
    EXPECT_EQ(copy.value("{ttitle}"), "line1\r\nline2");
    // Names are case-sensitive, and an unknown one gives an empty value.
    EXPECT_EQ(copy.value("{fid}"), "");
    tokens.setValue("{FID}", "");
    EXPECT_EQ(tokens.value("{FID}"), "");
    // An empty value reads the same as a missing token, so the text is searched too, to show that
    // the entry is gone.
    EXPECT_EQ(tokens.text().find("{FID}"), std::string::npos);
}

} // namespace
