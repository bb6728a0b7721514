/*
 * Checks by example which charset is read from a script's answer, with GBK as the fallback, and
 * whether the first of two version numbers is newer than the second.
 */
#include "core/forum/PluginBoards.h"
#include "core/update/VersionCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginCharset, TheScriptsAnswerNamesTheCharset)
{
    const std::pair<const char*, const char*> cases[] = {
        { "big5", "BIG5" },     { "Big-5", "BIG5" },     { " utf8 ", "UTF-8" },    { "charset=UTF-8", "UTF-8" },
        { "gb2312", "GB2312" }, { "GB-2312", "GB2312" }, { "gb18030", "GB18030" }, { "GB18030;", "GBK" },
        { "", "GBK" },          { "latin1", "GBK" },
    };
    for (const auto& [answer, charset] : cases)
        EXPECT_EQ(gw::forum::pluginCharsetOf(answer), charset) << answer;
}

TEST(VersionCheck, VersionsCompareAsNumbersPartByPart)
{
    // Parts are compared from the left: 3 against 2 decides, and the 10 behind it no longer
    // counts.
    EXPECT_TRUE(gw::update::offerIsNewer("1.3.0.0", "1.2.10.0"));
    EXPECT_FALSE(gw::update::offerIsNewer("1.2.10.0", "1.3.0.0")); // not 12100 > 1300
    EXPECT_FALSE(gw::update::offerIsNewer("1.2.0", "1.2.0.0"));
    EXPECT_FALSE(gw::update::offerIsNewer("", "1.0"));
}

} // namespace
