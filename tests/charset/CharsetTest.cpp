#include "core/charset/Charset.h"
#include "core/charset/IconvCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

using namespace gw::charset;

namespace {

// Binary mode keeps the bytes as stored, which matters for pages in several charsets. A path that
// can't be opened gives an empty string, not an error, so callers need their own check that
// something was read.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(CodePageOfCharset, MapsTheListedNamesAndFallsBackToGbk)
{
    const std::pair<const char*, int> cases[]
        = { { "UTF-8", 65001 },   { "utf-8", 65001 }, { "Utf8", 65001 },     { "GB18030", 54936 },
            { "gb18030", 54936 }, { "big5", 950 },    { "BIG5", 950 },       { "GB2312", 936 },
            { "GBK", 936 },       { "", 936 },        { "ISO-8859-1", 936 }, { "自动识别", 936 } };
    for (const auto& [name, codePage] : cases)
        EXPECT_EQ(codePageOfCharset(name), codePage) << name;
}

TEST(DetectCharset, ReadsMetaTagsInAnyFormAndCase)
{
    const std::pair<const char*, const char*> cases[] = {
        { R"(<meta http-equiv="content-type" content="text/html; charset=gb2312">)", "gb2312" },
        { R"(<META HTTP-EQUIV="Content-Type" CONTENT="text/html; CHARSET=GBK">)", "GBK" },
        { R"(<Meta http-equiv=Content-Type content='text/html;Charset=big5'>)", "big5" },
        { R"(<meta charset="utf-8">)", "utf-8" },
        { R"(<meta charset=UTF-8 />)", "UTF-8" },
        { "<html>\r\n<head>\r\n<meta name=\"x\" content=\"y\">\r\n<meta\r\ncharset='gb18030'>", "gb18030" },
    };
    for (const auto& [page, expected] : cases) {
        std::string name;
        EXPECT_TRUE(detectCharset(page, name)) << page;
        EXPECT_EQ(name, expected) << page;
    }
}

TEST(DetectCharset, FallsBackToTheBomThenTheHeaderThenLeavesTheNameAlone)
{
    std::string name = "keep";
    EXPECT_FALSE(detectCharset("<html><body>x</body></html>", name));
    EXPECT_EQ(name, "keep");
    // Text outside a meta tag declares nothing.
    EXPECT_FALSE(detectCharset(R"(<meta name="a"><script>var charset="big5"</script>)", name));
    EXPECT_EQ(name, "keep");

    EXPECT_TRUE(detectCharset("\xEF\xBB\xBFx", name));
    EXPECT_EQ(name, "UTF-8");
    EXPECT_TRUE(detectCharset("<p>x</p>", name, "text/html; charset=\"Big5\""));
    EXPECT_EQ(name, "Big5");
    EXPECT_TRUE(detectCharset("<meta charset=gbk>", name, "Content-Type: text/html; charset=utf-8"));
    EXPECT_EQ(name, "gbk");
    EXPECT_EQ(charsetOfContentType("text/html"), "");
    // The charset read from the header already, as most callers pass it.
    EXPECT_TRUE(detectCharset("<p>x</p>", name, charsetOfContentType("text/html; charset=utf-8")));
    EXPECT_EQ(name, "utf-8");
    name = "keep";
    EXPECT_FALSE(detectCharset("<p>x</p>", name, "text/html"));
    EXPECT_EQ(name, "keep");
}

TEST(ToLocal, FixturePagesBecomeTheRightText)
{
    const std::filesystem::path dir = std::filesystem::path(GW_TEST_DATA_DIR) / "charset";
    std::istringstream expected(readFile(dir / "expected.txt"));
    std::string line;
    int pages = 0;
    while (std::getline(expected, line)) {
        const auto tab = line.find('\t');
        const std::string file = line.substr(0, tab);
        const std::string page = readFile(dir / file);
        std::string name;
        ASSERT_TRUE(detectCharset(page, name)) << file;
        EXPECT_NE(toLocal(page, name).find(line.substr(tab + 1)), std::string::npos) << file << " as " << name;
        ++pages;
    }
    EXPECT_EQ(pages, 4);
}

TEST(ToLocal, DecodingNeverFailsOrDropsTheRest)
{
    // A bad GBK pair, a stray high byte and a lead byte cut off at the end.
    const std::string local = toLocal("a\x81\x20"
                                      "b\xff"
                                      "c\xd6",
                                      "GBK");
    EXPECT_EQ(local,
              "a\xEF\xBF\xBD b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
    EXPECT_EQ(toLocal("ok\xc3(", "UTF-8"), "ok\xEF\xBF\xBD(");
    EXPECT_EQ(toLocal("\xd6\xd0", "x-unknown"), "中");
    EXPECT_EQ(toLocal("\xd6\xd0", ""), "中");
    EXPECT_EQ(toLocal(std::string("\xd6\xd0\0\xce\xc4", 5), "GBK"), std::string("中\0文", 7));
}

TEST(ToLocal, OtherCharsetsIconvKnowsAreDecodedWithThem)
{
    EXPECT_EQ(toLocal("caf\xe9 \x80", "windows-1252"), "café €");
    EXPECT_EQ(toLocal("\x93\xfa\x96\x7b", "Shift_JIS"), "日本");
}

TEST(ToLocal, GbPagesDecodeExactlyAsIconvDoes)
{
    // Every two-byte code on its own, then random mixtures with four-byte codes, stray and
    // cut-off bytes, which the table leaves to iconv.
    const auto viaIconv = [](const std::string& bytes) { return IconvCodec::decode(bytes, "GB18030"); };
    std::string everyCode;
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string code = { static_cast<char>(lead), static_cast<char>(trail) };
            if (viaIconv(code).find("\xEF\xBF\xBD") == std::string::npos)
                everyCode += "a" + code, ++codes;
        }
    }
    EXPECT_GT(codes, 23000);
    EXPECT_EQ(toLocal(everyCode, "GBK"), viaIconv(everyCode));

    const std::string pieces[] = { "x",    "\xD6\xD0", "\xB9\xFA", "\x81\x30\x81\x30", "\x95\x32\x82\x36",
                                   "\x80", "\xFF",     "\xD6",     "\xA1\x7F",         "\r\n" };
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        ASSERT_EQ(toLocal(text, "gb2312"), viaIconv(text)) << ::testing::PrintToString(text);
    }
}

TEST(FromLocal, EncodesWithTheForumsCharset)
{
    EXPECT_EQ(fromLocal("中文", "GBK"), "\xd6\xd0\xce\xc4");
    EXPECT_EQ(fromLocal("中文", "gb2312"), "\xd6\xd0\xce\xc4");
    EXPECT_EQ(fromLocal("𠀀", "GB18030"), "\x95\x32\x82\x36");
    EXPECT_EQ(fromLocal("中文", "UTF-8"), "中文");
    // Simplified text reaches a BIG5 forum in Traditional characters.
    EXPECT_EQ(big5ToGb(fromLocal("国语资讯", "BIG5"), false), "國語資訊");
    // Characters the charset lacks become "?".
    EXPECT_EQ(fromLocal("a😀b", "GBK"), "a?b");
    EXPECT_EQ(fromLocal("a😀b", "BIG5"), "a?b");
    // ...but a non-breaking space becomes a space where it has no code.
    EXPECT_EQ(fromLocal("a\xC2\xA0"
                        "b",
                        "GBK"),
              "a b");
    EXPECT_EQ(fromLocal("a\xC2\xA0"
                        "b",
                        "BIG5"),
              "a b");
    EXPECT_EQ(fromLocal("a\xC2\xA0"
                        "b",
                        "UTF-8"),
              "a\xC2\xA0"
              "b");
}

TEST(ConvertCodePage, RoundTripsAndScriptMapping)
{
    const std::string gbk = fromLocal("汉字测试，镕。", "GBK");
    EXPECT_EQ(fromLocal(toLocal(gbk, "GBK"), "GBK"), gbk);
    EXPECT_EQ(convertCodePage(gbk, kCodePageGbk, kCodePageGb18030), gbk);

    const std::string big5 = fromLocal("国语", "BIG5");
    EXPECT_EQ(big5ToGb(big5, true), "国语");
    EXPECT_EQ(big5ToGb(big5, false), "國語");
    EXPECT_EQ(convertCodePage(big5, kCodePageBig5, kCodePageGbk), fromLocal("国语", "GBK"));
    EXPECT_EQ(convertCodePage("x", 1252, kCodePageUtf8), "");
}

} // namespace
