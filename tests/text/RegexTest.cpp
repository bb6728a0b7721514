#include "core/text/Regex.h"
#include "core/text/RegexPrefix.h"

#include <gtest/gtest.h>

#include <random>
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
    return std::string(match.group(0));
}

std::vector<std::string> allMatches(const std::string& pattern, const std::string& subject)
{
    std::vector<std::string> out;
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

class RegexDialect : public testing::TestWithParam<DialectCase>
{};

TEST_P(RegexDialect, FirstMatch)
{
    const auto& c = GetParam();
    EXPECT_EQ(firstMatch(c.pattern, c.subject), c.expected) << "pattern " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Modifiers, RegexDialect,
    testing::Values(
        // Defaults: dot matches line breaks, greedy, case-sensitive, ^ only at the start.
        DialectCase{"a.b", "xa\r\nb", "<none>"}, DialectCase{"a..b", "a\r\nb", "a\r\nb"},
        DialectCase{"<b>.*</b>", "<b>1</b><b>2</b>", "<b>1</b><b>2</b>"}, DialectCase{"ABC", "abc", "<none>"},
        DialectCase{"^b", "a\r\nb", "<none>"}, DialectCase{"a$", "a\r\n", "<none>"},
        // Leading modifiers.
        DialectCase{"(?i)ABC", "xabc", "abc"}, DialectCase{"(?-s)a.b", "a\nb", "<none>"},
        DialectCase{"(?m)^b$", "a\r\nb\r\nc", "b"},
        DialectCase{"(?igmx)<tr [^<]*>(.*?)</tr>", "<TR>x</tr>", "<TR>x</tr>"},
        DialectCase{"(?x) a b # comment ( not a group\n c", "abc", "abc"},
        // g off makes every quantifier lazy, and leaves marked-lazy ones lazy.
        DialectCase{"(?-g)<b>.*</b>", "<b>1</b><b>2</b>", "<b>1</b>"},
        DialectCase{"(?-g)<b>.*?</b>", "<b>1</b><b>2</b>", "<b>1</b>"}, DialectCase{"(?-g)a+", "aaa", "a"},
        DialectCase{"(?-g)a{2,}", "aaaa", "aa"}, DialectCase{"(?-g)(ab)+", "ababab", "ab"},
        DialectCase{"(?-g)x[a*]*", "xa*a", "x"}, DialectCase{"(?ig-g)A+", "aaa", "a"},
        DialectCase{"(?-g)a+(?g)b+", "aabbb", "aabbb"},
        // Inline modifiers last to the end of their group.
        DialectCase{"a(?i:b)c", "aBc", "aBc"}, DialectCase{"a(?i:b)c", "aBC", "<none>"},
        DialectCase{"(?:(?-g)a+)a+", "aaaa", "aaaa"}, DialectCase{"((?-g)a+)b+", "aabbb", "aabbb"},
        DialectCase{"(?-g:a+)", "aaa", "a"},
        // A brace that is no counted repetition is a literal.
        DialectCase{"a{b", "a{b", "a{b"}, DialectCase{"x{2}", "xxx", "xx"},
        // Letter escapes PCRE2 does not know are the letter itself.
        DialectCase{"\\y\\i", "yi", "yi"}, DialectCase{"[\\d\\s]+", "a1 2b", "1 2"},
        // UTF-8: a dot is one character, never one byte of it.
        DialectCase{"^.$", "中", "中"}, DialectCase{"中.文", "中国文", "中国文"},
        DialectCase{"中+", "x中中", "中中"}));

TEST(Regex, InvalidUtf8InSubjectDoesNotBreakMatching)
{
    EXPECT_EQ(firstMatch("b+", "\xff\xfe\xc3" "abb"), "bb");
    EXPECT_EQ(firstMatch("<p>(.*?)</p>", "<p>\xa1\xa2</p>"), "<p>\xa1\xa2</p>");
    EXPECT_EQ(firstMatch("中(.)", "\xff中文"), "中\xe6");
}

TEST(Regex, SearchNeverStartsInsideACharacter)
{
    RegexMatch match;
    ASSERT_TRUE(Regex(".").search("中文", 1, match));
    EXPECT_EQ(match.group(0), "文");
}

TEST(Regex, SuccessiveMatchesResumeAfterThePreviousOne)
{
    EXPECT_EQ(allMatches("a+", "aa-aaa"), (std::vector<std::string>{"0:aa", "3:aaa"}));
    // After an empty match the search moves on one whole character.
    EXPECT_EQ(allMatches("x*", "ab"), (std::vector<std::string>{"0:", "1:", "2:"}));
    EXPECT_EQ(allMatches("x*", "中文"), (std::vector<std::string>{"0:", "3:", "6:"}));
    EXPECT_EQ(allMatches("a*", "baa"), (std::vector<std::string>{"0:", "1:aa", "3:"}));
}

TEST(Regex, GroupsThatDidNotTakePartAreEmpty)
{
    RegexMatch match;
    ASSERT_TRUE(Regex("(a)|(b)").search("b", 0, match));
    EXPECT_EQ(match.group(1), "");
    EXPECT_EQ(match.group(2), "b");
    EXPECT_EQ(match.group(99), "");
}

TEST(Regex, CompileErrorCarriesPatternMessageAndOffset)
{
    try {
        Regex("ab(cd");
        FAIL() << "expected RegexError";
    } catch (const RegexError& e) {
        EXPECT_EQ(e.pattern(), "ab(cd");
        EXPECT_NE(e.message().find("parenthesis"), std::string::npos) << e.message();
        EXPECT_EQ(e.offset(), 5u);
    }
    // Offsets refer to the pattern as written, not to its translation.
    try {
        Regex("(?-g)a+b)");
        FAIL() << "expected RegexError";
    } catch (const RegexError& e) {
        EXPECT_EQ(e.offset(), 8u);
    }
    EXPECT_THROW(Regex::cached("[a-"), RegexError);
}

TEST(Regex, CacheHandsOutTheSameCompiledPattern)
{
    const auto a = Regex::cached("x+y");
    EXPECT_EQ(a, Regex::cached(std::string("x+") + "y"));
    EXPECT_EQ(a->pattern(), "x+y");
}

} // namespace

namespace {

TEST(RequiredPrefix, TakesOnlyWhatEveryMatchStartsWith)
{
    const struct
    {
        const char* pattern;
        const char* prefix;
        bool caseless;
    } cases[] = {
        {"(?imx)<script[^>]*?>", "<script", true},
        {"(?i)<span", "<span", true},
        {"(?i)span", "", false},              // "s" also matches the long s, so not first
        {"(?i)<td", "<td", true},
        {"<table [^<]*>", "<table ", false},
        {"(?x)<tr [^<]*>", "<tr", false},     // blanks mean nothing in extended mode
        {"(?x)<t r *>", "<t", false},          // ... so "r" is quantified
        {"ab?c", "", false},                   // one character is no help
        {"abc*", "ab", false},
        {"abc+d", "abc", false},
        {"ab{2}", "", false},
        {"<\\/ol>", "</ol>", false},
        {"ab\\d", "ab", false},
        {"abc|xyz", "", false},
        {"(abc)|x", "", false},
        {"ab(c|d)", "ab", false},
        {"[|]ab", "", false},
        {"ab[|]", "ab", false},
        {"^abc", "", false},
        {"(?=x)abc", "", false},
        {"(*UTF)abc", "", false},
        {"中文", "", false},
        {"(?i)(?-i)Ab", "Ab", false},
    };
    for (const auto& c : cases) {
        const auto prefix = gw::text::requiredPrefix(c.pattern);
        EXPECT_EQ(prefix.text, c.prefix) << c.pattern;
        if (!prefix.text.empty()) {
            EXPECT_EQ(prefix.caseless, c.caseless) << c.pattern;
        }
    }
}

TEST(Regex, SkippingToTheRequiredTextFindsTheSameMatches)
{
    // An empty group after the options leaves the pattern as it is but hides its prefix.
    const std::pair<std::string, std::string> patterns[] = {{"(?imx)", "<script[^>]*?>(.*?)<\\/script>"},
        {"(?i)", "<span[^>]*?display\\s*?:\\s*?none[^>]*?>(.*?)<\\/span>"}, {"(?i)", "<TD"}, {"(?i)", "<sK"}, {"", "ab+c"},
        {"(?x)", "<tr [^<]*>"}, {"", "a\\Kb"}, {"", "xy(?<=y)z"}};
    const std::string pieces[] = {"<script>", "<SCRIPT type=x>", "</script>", "<span style=\"display:none\">", "</span>",
        "<td>", "<Td>", "<\xC5\xBF\xE2\x84\xAA", "<Sk", "<\xC5\xBFk", "ab", "abbbc", "c", "<tr>", "<TR x>", "xyz", "中", "\xFF", "<", ">"};
    std::mt19937 random(9);
    for (int round = 0; round < 2000; ++round) {
        std::string subject;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            subject += pieces[random() % std::size(pieces)];
        for (const auto& [options, body] : patterns) {
            const auto collect = [&](const std::string& pattern) {
                std::vector<std::string> found;
                Regex::cached(pattern)->forEachMatch(subject, [&](const RegexMatch& match) {
                    found.push_back(std::to_string(match.start()) + ":" + std::string(match.group(0)));
                    return true;
                });
                return found;
            };
            ASSERT_EQ(collect(options + body), collect(options + "(?:)" + body)) << options + body << " in " << subject;
        }
    }
}

} // namespace
