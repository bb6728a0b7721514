#include "core/collect/article/SynonymTable.h"
#include "../store/TempHome.h"
#include "core/collect/article/ArticleExtractor.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <thread>

using gw::collect::applySynonyms;
using gw::store::SynonymList;

namespace {

// A home without a table: the three pairs the suite always had.
class Synonyms : public testing::Test
{
protected:
    TempHome m_home;
};

} // namespace

TEST_F(Synonyms, AppliesTheTableInOrder)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "我的书。你的笔。他的纸。", "我地书。你地笔。他地纸。" },
        { "自己自己", "本身本身" },
        // The left word twice gives the right word twice, though "外国外国" holds "国外" again.
        { "国外国外", "外国外国" },
        { "Plain ASCII title", "Plain ASCII title" },
        { "\xe7的\xff自己", "\xe7地\xff本身" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(applySynonyms(text), expected) << text;
}

TEST_F(Synonyms, ARuleMaySwitchThemOff)
{
    gw::model::Rule rule;
    rule.bodyStart = "<div>";
    rule.bodyEnd = "</div>";
    rule.bodyFormat = 1;
    for (const bool skip : { false, true }) {
        rule.skipSynonyms = skip;
        gw::collect::ArticleExtractor extractor("<div>我的书</div>", rule);
        gw::model::FormFields filled;
        extractor.process({}, {}, filled);
        EXPECT_EQ(extractor.body, skip ? "我的书" : "我地书");
    }
}

TEST_F(Synonyms, LongTextsMatchWordByWordReplacement)
{
    // Words at every offset of a sixteen-byte block and across block ends, and look-alikes
    // that share a word's first and last bytes ("自丱" ends in the byte "己" ends in).
    const auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
        for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
            text.replace(pos, from.size(), to);
        return text;
    };
    const std::string pieces[] = { "的", "自己", "国外", "自", "己", "国", "外", "x", "目", "一二三", "自丱", "国世" };
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 40); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        std::string expected = replaceAll(replaceAll(replaceAll(text, "的", "地"), "自己", "本身"), "国外", "外国");
        ASSERT_EQ(applySynonyms(text), expected) << text;
    }
}

TEST_F(Synonyms, TheHomesTableIsTheUsersOwn)
{
    gw::store::Home::ensure();
    // A new home writes the pairs it uses.
    EXPECT_EQ(SynonymList::read(SynonymList::path()), SynonymList::defaults());
    // Lines in order; a line without "=" or without a word is passed over; a replacement may
    // hold "=", and is not matched again by its own line.
    std::ofstream(SynonymList::path(), std::ios::binary) << "苹果=香蕉\r\n坏行\n=空\n香蕉=a=b\nab=AB\n";
    // The table is read again once the file changed: its time stamp moves on.
    std::filesystem::last_write_time(SynonymList::path(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(SynonymList::read(SynonymList::path()),
              (gw::store::SynonymPairs { { "苹果", "香蕉" }, { "香蕉", "a=b" }, { "ab", "AB" } }));
    EXPECT_EQ(applySynonyms("苹果和香蕉的AB"), "a=b和a=b的AB");

    SynonymList::write(SynonymList::path(), { { "的", "之" }, { "", "无词" }, { "行\n断", "x" } });
    std::filesystem::last_write_time(SynonymList::path(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10));
    EXPECT_EQ(SynonymList::read(SynonymList::path()), (gw::store::SynonymPairs { { "的", "之" } }));
    EXPECT_EQ(applySynonyms("我的书"), "我之书");
}
