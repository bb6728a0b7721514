/*
 * Pins down a codec that turns bytes into hex text and back. Exact outputs are fixed for the two
 * named codecs, because stored data must stay readable. Round trips then run over hand-picked and
 * pseudo-random byte strings with four codecs, two of them built from the boundary seeds 0 and
 * 0xFFFF. The last test separates tryDecode, which refuses malformed text, from decode, which
 * returns what it could read.
 */
#include "core/text/FieldCodec.h"

#include <gtest/gtest.h>

#include <random>

using gw::text::FieldCodec;

namespace {

TEST(FieldCodec, EncodesToUpperCaseHexOfTwiceTheLength)
{
    const auto codec = FieldCodec::rules();
    EXPECT_EQ(codec.encode(""), "");
    const std::string encoded = codec.encode("a=b\r\n");
    // Five bytes in, two hex digits for each, ten digits out.
    EXPECT_EQ(encoded.size(), 10u);
    EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    // Stored rules and settings depend on these exact outputs: seeds and constants never change.
    EXPECT_EQ(codec.encode("a=b"), "0A4DB4");
    EXPECT_EQ(FieldCodec::settings().encode("a=b"), "5DDE66");
}

TEST(FieldCodec, DecodeInvertsEncodeForEveryByteString)
{
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    const std::string fixed[]
        = { "", "=", "a=b\r\nc=d", "中文=\xff\x80", allBytes, std::string(40, '\0'), "\x6B\x00\x6B" };

    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    for (const auto& codec : { FieldCodec::rules(), FieldCodec::settings(), FieldCodec(0), FieldCodec(0xFFFF) }) {
        for (const auto& text : fixed)
            EXPECT_EQ(codec.decode(codec.encode(text)), text);
        for (int i = 0; i < 2000; ++i) {
            std::string text(static_cast<std::size_t>(length(random)), '\0');
            for (char& c : text)
                c = static_cast<char>(byte(random));
            ASSERT_EQ(codec.decode(codec.encode(text)), text);
        }
    }
}

TEST(FieldCodec, SeedsDifferAndMalformedTextIsRefused)
{
    EXPECT_NE(FieldCodec::rules().encode("secret"), FieldCodec::settings().encode("secret"));
    const auto codec = FieldCodec::rules();
    // Lower-case digits are accepted, although encode writes upper case.
    EXPECT_EQ(codec.tryDecode("0a4db4"), "a=b");
    // An odd number of digits cannot form whole bytes.
    EXPECT_FALSE(codec.tryDecode("0A4"));
    EXPECT_FALSE(codec.tryDecode("0G"));
    // The pairs 0A and 4D decode to "a="; the bad pair ZZ adds nothing, and the text before it is
    // kept.
    EXPECT_EQ(codec.decode("0A4DZZ"), "a=");
}

} // namespace
