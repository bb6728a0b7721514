#include "core/text/Utf8.h"

#include <gtest/gtest.h>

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
        {"", true},
        {ascii, true},
        {ascii + "中文" + ascii, true},
        {ascii + "\xF0\x9F\x98\x80", true},
        {ascii + "\xFF" + ascii, false},
        {ascii + "\xE4\xB8", false},           // cut short at the end
        {ascii + "\xE4\x41\x42" + ascii, false}, // lead byte without continuation
        {ascii + "\xED\xA0\x80", false},       // surrogate
        {ascii + "\xE0\x80\x80", false},       // overlong
        {"\xC0\xAF" + ascii, false},
        {ascii.substr(0, 7) + "\x80", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gw::text::isValidUtf8(c.text), c.valid) << c.text;
}

} // namespace
