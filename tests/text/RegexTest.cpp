/*
 * Fixes the behaviour of the regex wrapper: its own modifier dialect, its handling of UTF-8 and
 * broken bytes, successive matches, errors and the cache. Two helpers reduce a search to plain
 * strings, so that a case is just a pattern, a subject and an expected text. The dialect table
 * runs through firstMatch, while the tests on stepping from match to match use allMatches, which
 * records byte offsets too.
 */
#include "core/text/Regex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gw::text::Regex;
using gw::text::RegexError;
using gw::text::RegexMatch;

namespace {

// Whole first match, or "<none>".
std::string firstMatch(const std::string& pattern, const std::string& subject)
{
    RegexMatch match;
    if (!Regex(pattern).search(subject, 0, match))
        return "<none>";
    // Returned as a copy, so the result does not depend on the local match object.
    return std::string(match.group(0));
}

std::vector<std::string> allMatches(const std::string& pattern, const std::string& subject)
{
    std::vector<std::string> out;
    // Returning true asks for the next match. Each entry is "offset:text", so an empty match still
    // shows where it was found.
    Regex(pattern).forEachMatch(subject, [&](const RegexMatch& m) {
        out.push_back(std::to_string(m.start()) + ":" + std::string(m.group(0)));
        return true;
    });
    return out;
}

struct DialectCase
{
    const char* pattern;
    const char* subject;
    const char* expected;
};

// Adds nothing to its base; it gives the parameterised test a suite name and its row type.
class RegexDialect : public testing::TestWithParam<DialectCase>
{
};

TEST_P(RegexDialect, FirstMatch)
{
    const auto& c = GetParam();
    EXPECT_EQ(firstMatch(c.pattern, c.subject), c.expected) << "pattern " << c.pattern;
}

// Some rows need a second look. One dot cannot cover the two characters of "\r\n", so a.b fails
// where a..b matches. With x on, the blank in the tr pattern is ignored, which is why a tag
// without attributes matches. With g off, x[a*]* stops at "x": the star inside the brackets is a
// plain character and the one after them turns lazy, taking nothing. A lazy a+ before b+ still has
// to grow until a "b" follows, so "aabbb" matches whole.
INSTANTIATE_TEST_SUITE_P(Modifiers, RegexDialect,
                         testing::Values(
                             // Defaults: dot matches line breaks, greedy, case-sensitive, ^ only at the start.
                             DialectCase { "a.b", "xa\r\nb", "<none>" }, DialectCase { "a..b", "a\r\nb", "a\r\nb" },
                             DialectCase { "<b>.*</b>", "<b>1</b><b>2</b>", "<b>1</b><b>2</b>" },
                             DialectCase { "ABC", "abc", "<none>" }, DialectCase { "^b", "a\r\nb", "<none>" },
                             DialectCase { "a$", "a\r\n", "<none>" },
                             // Leading modifiers.
                             DialectCase { "(?i)ABC", "xabc", "abc" }, DialectCase { "(?-s)a.b", "a\nb", "<none>" },
                             DialectCase { "(?m)^b$", "a\r\nb\r\nc", "b" },
                             DialectCase { "(?igmx)<tr [^<]*>(.*?)</tr>", "<TR>x</tr>", "<TR>x</tr>" },
                             DialectCase { "(?x) a b # comment ( not a group\n c", "abc", "abc" },
                             // g off makes every quantifier lazy, and leaves marked-lazy ones lazy.
                             DialectCase { "(?-g)<b>.*</b>", "<b>1</b><b>2</b>", "<b>1</b>" },
                             DialectCase { "(?-g)<b>.*?</b>", "<b>1</b><b>2</b>", "<b>1</b>" },
                             DialectCase { "(?-g)a+", "aaa", "a" }, DialectCase { "(?-g)a{2,}", "aaaa", "aa" },
                             DialectCase { "(?-g)(ab)+", "ababab", "ab" }, DialectCase { "(?-g)x[a*]*", "xa*a", "x" },
                             DialectCase { "(?ig-g)A+", "aaa", "a" }, DialectCase { "(?-g)a+(?g)b+", "aabbb", "aabbb" },
                             // Inline modifiers last to the end of their group.
                             DialectCase { "a(?i:b)c", "aBc", "aBc" }, DialectCase { "a(?i:b)c", "aBC", "<none>" },
                             DialectCase { "(?:(?-g)a+)a+", "aaaa", "aaaa" },
                             DialectCase { "((?-g)a+)b+", "aabbb", "aabbb" }, DialectCase { "(?-g:a+)", "aaa", "a" },
                             // A brace that is no counted repetition is a literal.
                             DialectCase { "a{b", "a{b", "a{b" }, DialectCase { "x{2}", "xxx", "xx" },
                             // Letter escapes PCRE2 does not know are the letter itself.
                             DialectCase { "\\y\\i", "yi", "yi" }, DialectCase { "[\\d\\s]+", "a1 2b", "1 2" },
                             // UTF-8: a dot is one character, never one byte of it.
                             DialectCase { "^.$", "中", "中" }, DialectCase { "中.文", "中国文", "中国文" },
                             DialectCase { "中+", "x中中", "中中" }));

TEST(Regex, InvalidUtf8InSubjectDoesNotBreakMatching)
{
    // The literal is split because "\xc3abb" would be read as one long hex escape.
    EXPECT_EQ(firstMatch("b+",
                         "\xff\xfe\xc3"
                         "abb"),
              "bb");
    EXPECT_EQ(firstMatch("<p>(.*?)</p>", "<p>\xa1\xa2</p>"), "<p>\xa1\xa2</p>");
    // The stray 0xFF makes the subject invalid UTF-8, so the dot takes one byte, the first of the
    // three in 文, and not the whole character.
    EXPECT_EQ(firstMatch("中(.)", "\xff中文"), "中\xe6");
}

TEST(Regex, SearchNeverStartsInsideACharacter)
{
    RegexMatch match;
    // Offset 1 lies inside the three bytes of 中, so the search moves on to 文 at offset 3.
    ASSERT_TRUE(Regex(".").search("中文", 1, match));
    EXPECT_EQ(match.group(0), "文");
}

TEST(Regex, SuccessiveMatchesResumeAfterThePreviousOne)
{
    EXPECT_EQ(allMatches("a+", "aa-aaa"), (std::vector<std::string> { "0:aa", "3:aaa" }));
    // After an empty match the search moves on one whole character.
    EXPECT_EQ(allMatches("x*", "ab"), (std::vector<std::string> { "0:", "1:", "2:" }));
    // Both characters are three bytes long, so the empty matches fall at 0, 3 and 6, the last one
    // at the end of the text.
    EXPECT_EQ(allMatches("x*", "中文"), (std::vector<std::string> { "0:", "3:", "6:" }));
    // Empty at 0 before the "b", then "aa" from 1 to 3, then one more empty match at the end.
    EXPECT_EQ(allMatches("a*", "baa"), (std::vector<std::string> { "0:", "1:aa", "3:" }));
}

TEST(Regex, GroupsThatDidNotTakePartAreEmpty)
{
    RegexMatch match;
    ASSERT_TRUE(Regex("(a)|(b)").search("b", 0, match));
    EXPECT_EQ(match.group(1), "");
    EXPECT_EQ(match.group(2), "b");
    // A group number the pattern does not have gives empty text, not an error.
    EXPECT_EQ(match.group(99), "");
}

TEST(Regex, CompileErrorCarriesPatternMessageAndOffset)
{
    try {
        // Compilation happens in the constructor, so an unused temporary is enough to throw.
        Regex("ab(cd");
        FAIL() << "expected RegexError";
    } catch (const RegexError& e) {
        EXPECT_EQ(e.pattern(), "ab(cd");
        EXPECT_NE(e.message().find("parenthesis"), std::string::npos) << e.message();
        // Offset 5 is the end of the pattern, where the closing parenthesis is still missing.
        EXPECT_EQ(e.offset(), 5u);
    }
    // Offsets refer to the pattern as written, not to its translation.
    try {
        Regex("(?-g)a+b)");
        FAIL() << "expected RegexError";
    } catch (const RegexError& e) {
        // The modifier takes offsets 0 to 4 and "a+b" 5 to 7, so the stray parenthesis is at 8.
        EXPECT_EQ(e.offset(), 8u);
    }
    EXPECT_THROW(Regex::cached("[a-"), RegexError);
}

TEST(Regex, CacheHandsOutTheSameCompiledPattern)
{
    const auto a = Regex::cached("x+y");
    // The key is put together at run time, so equal handles mean the cache compares pattern text
    // and not the address of a literal.
    EXPECT_EQ(a, Regex::cached(std::string("x+") + "y"));
    EXPECT_EQ(a->pattern(), "x+y");
}

} // namespace
