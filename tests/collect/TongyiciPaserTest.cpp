#include "core/collect/TongyiciPaser.h"

#include <gtest/gtest.h>

using gw::collect::ApplySynonyms;

TEST(Synonyms, AppliesTheTableInOrder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"我的书。你的笔。他的纸。", "我地书。你地笔。他地纸。"},
        {"自己自己", "本身本身"},
        // The left word twice gives the right word twice, though "外国外国" holds "国外" again.
        {"国外国外", "外国外国"},
        {"Plain ASCII title", "Plain ASCII title"},
        {"\xe7的\xff自己", "\xe7地\xff本身"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ApplySynonyms(text), expected) << text;
}
