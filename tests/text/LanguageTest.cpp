/*
 * Checks how the working language is chosen from a setting and the environment, and that every
 * report outcome up to Collected has words in Chinese and in English. The environment is passed in
 * as a lookup function that returns null for an unset variable, so the cases need not change the
 * process's own variables. Chinese is the result whenever nothing names a language the program
 * has.
 */
#include "core/text/Language.h"
#include "core/collect/run/ArticleWords.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using gw::text::Language;

TEST(Language, TheEnvironmentIsReadAsTheCLibraryReadsIt)
{
    struct Case
    {
        std::map<std::string, std::string> environment;
        Language expected;
    };
    // A variable that takes precedence decides even when it names neither language: LC_ALL=C over
    // an English LANG gives Chinese. LANGUAGE differs, since it is a list to search: "de:en" skips
    // de and takes en, while "fr:de" holds neither, so LANG decides and en_US gives English.
    const Case cases[] = {
        { {}, Language::Chinese },
        { { { "LANG", "en_US.UTF-8" } }, Language::English },
        { { { "LANG", "zh_CN.UTF-8" } }, Language::Chinese },
        { { { "LANG", "C.UTF-8" } }, Language::Chinese },
        { { { "LANG", "de_DE.UTF-8" } }, Language::Chinese },
        // LC_ALL decides for LANG, LC_MESSAGES too.
        { { { "LANG", "en_US.UTF-8" }, { "LC_ALL", "zh_CN.UTF-8" } }, Language::Chinese },
        { { { "LANG", "zh_CN.UTF-8" }, { "LC_MESSAGES", "en_GB.UTF-8" } }, Language::English },
        { { { "LANG", "en_US.UTF-8" }, { "LC_ALL", "C" } }, Language::Chinese },
        // LANGUAGE's list first: the first of ours in it.
        { { { "LANG", "en_US.UTF-8" }, { "LANGUAGE", "zh_CN" } }, Language::Chinese },
        { { { "LANG", "de_DE.UTF-8" }, { "LANGUAGE", "de:en" } }, Language::English },
        { { { "LANG", "en_US.UTF-8" }, { "LANGUAGE", "fr:de" } }, Language::English },
        { { { "LANG", "zh_TW.UTF-8" }, { "LANGUAGE", "" } }, Language::Chinese },
    };
    for (const auto& c : cases) {
        // Unset gives null and set but empty gives "", which the LANGUAGE="" case needs to tell
        // apart. The returned pointer stays valid because c refers to the array's own entry, not
        // to a copy.
        const auto environment = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        std::string said;
        for (const auto& [name, value] : c.environment)
            said += name + "=" + value + " ";
        EXPECT_EQ(gw::text::environmentLanguage(environment), c.expected) << said;
    }
    // A setting decides before the environment; an empty or unknown one leaves it to it.
    const auto english
        = [](const char* name) -> const char* { return std::string(name) == "LANG" ? "en_US.UTF-8" : nullptr; };
    EXPECT_EQ(gw::text::chosenLanguage("zh_CN", english), Language::Chinese);
    EXPECT_EQ(gw::text::chosenLanguage("", english), Language::English);
    EXPECT_EQ(gw::text::chosenLanguage("klingon", english), Language::English);
    // With no variable set the environment would give Chinese, so English can only come from the
    // setting.
    EXPECT_EQ(gw::text::chosenLanguage("en_GB", [](const char*) -> const char* { return nullptr; }), Language::English);
}

TEST(Language, EveryOutcomeHasWordsInBothLanguages)
{
    using namespace gw::collect;
    // Relies on the outcomes being numbered from 0 without gaps and on Collected being the last;
    // one declared after it would not be checked.
    for (int end = 0; end <= static_cast<int>(ArticleEnd::Collected); ++end) {
        ArticleReport report;
        report.end = static_cast<ArticleEnd>(end);
        // Plain ASCII, so that a detail repeated in the English words cannot fail the byte check
        // below.
        report.detail = "x";
        const std::string chinese = wordsFor(report);
        const std::string english = wordsFor(report, Language::English);
        EXPECT_FALSE(chinese.empty()) << end;
        EXPECT_FALSE(english.empty()) << end;
        EXPECT_NE(chinese, english) << end;
        // Read as unsigned: where char is signed, the bytes of a Chinese character would be
        // negative and pass as below 0x80.
        for (const unsigned char c : english)
            EXPECT_LT(c, 0x80) << end << ": " << english;
    }
    ArticleReport posted;
    posted.end = ArticleEnd::Posted;
    EXPECT_EQ(wordsFor(posted), "提交完成");
    EXPECT_EQ(wordsFor(posted, Language::English), "Posted");
    ArticleReport refused;
    refused.end = ArticleEnd::NotSent;
    refused.detail = "timeout";
    EXPECT_EQ(wordsFor(refused), "提交失败(NET)：timeout");
    EXPECT_EQ(wordsFor(refused, Language::English), "Not posted (NET): timeout");
    ArticleProgress fetching;
    fetching.stage = ArticleStage::Fetching;
    EXPECT_EQ(wordsFor(fetching, Language::English), "Downloading...");
}
