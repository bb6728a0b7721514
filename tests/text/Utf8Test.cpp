#include "core/text/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(IsValidUtf8, JudgesBytesAroundLongAsciiRuns)
{
    const std::string ascii = "0123456789abcdef"; // longer than one word
    const struct
    {
        std::string text;
        bool valid;
    } cases[] = {
        { "", true },
        { ascii, true },
        { ascii + "中文" + ascii, true },
        { ascii + "\xF0\x9F\x98\x80", true },
        { ascii + "\xFF" + ascii, false },
        { ascii + "\xE4\xB8", false }, // cut short at the end
        { ascii + "\xE4\x41\x42" + ascii, false }, // lead byte without continuation
        { ascii + "\xED\xA0\x80", false }, // surrogate
        { ascii + "\xE0\x80\x80", false }, // overlong
        { "\xC0\xAF" + ascii, false },
        { ascii.substr(0, 7) + "\x80", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(gw::text::isValidUtf8(c.text), c.valid) << c.text;
}

// Character by character, the plain definition the fast check must agree with.
bool validByCharacters(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = gw::text::utf8SequenceLength(s, i);
        if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
        i += len;
    }
    return true;
}

TEST(IsValidUtf8, AgreesWithCharacterWalkOnRandomBoundaryBytes)
{
    // Bytes at the edges of every range, placed at every offset of a 16-byte block.
    const unsigned char pool[] = { 0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF };
    const std::string pieces[] = { "a", "\xC3\xA9", "\xE4\xB8\xAD", "\xEF\xBC\x8C", "\xF0\x9F\x98\x80" };
    std::mt19937 random(7);
    int invalid = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 48);
        while (static_cast<int>(text.size()) < length) {
            if (random() % 3 == 0)
                text += static_cast<char>(pool[random() % sizeof pool]);
            else
                text += pieces[random() % std::size(pieces)];
        }
        const bool expected = validByCharacters(text);
        invalid += expected ? 0 : 1;
        ASSERT_EQ(gw::text::isValidUtf8(text), expected) << ::testing::PrintToString(text);
    }
    EXPECT_GT(invalid, 10000); // both answers were exercised
}

} // namespace
