/*
 * Pins the exact regular expressions built from marker texts, then runs some of them through Regex
 * to show that they match as intended.
 */
#include "core/text/Markers.h"
#include "core/text/Regex.h"

#include <gtest/gtest.h>

using namespace gw::text;

namespace {

bool matches(const std::string& pattern, const std::string& subject)
{
    RegexMatch match;
    return Regex(pattern).search(subject, 0, match);
}

TEST(Markers, EscapesEveryPatternCharacterAndTurnsTheWildcardIntoDotStar)
{
    // Quoting takes the braces literally, while markerPattern turns a whole {*} into .* and so
    // lets it span any text.
    EXPECT_EQ(quoteLiteral("^$.[()|?+*\\{]}"), "\\^\\$\\.\\[\\(\\)\\|\\?\\+\\*\\\\\\{\\]\\}");
    EXPECT_EQ(quoteLiteral("<a href=x>"), "<a href=x>");
    EXPECT_EQ(markerPattern("<div class={*}>"), "<div class=.*>");
    EXPECT_EQ(markerPattern("a{*}b{*}"), "a.*b.*");
    // The lazy group ends at the first closing marker, not the last.
    EXPECT_EQ(pairPattern("<b>", "</b>"), "(?igs)<b>(.*?)</b>");
    EXPECT_EQ(pairPattern("", ""), "(?igs)(.*?)");
}

TEST(Markers, LiteralQuotingKeepsTheWildcardAndCase)
{
    const std::string q = quoteLiteral("page{*}.html");
    EXPECT_TRUE(matches(q, "x/page{*}.html"));
    EXPECT_FALSE(matches(q, "page1.html"));
    EXPECT_FALSE(matches(q, "PAGE{*}.html"));
    EXPECT_FALSE(matches(quoteLiteral("a.b"), "axb"));
}

} // namespace
