/*
 * Checks when two news texts count as the same story. Texts are first cut into comparison units,
 * which sameStory compares directly and simHash condenses into a 64-bit fingerprint, whose
 * distance is counted in differing bits. The stories come from one template with replaceable
 * parts, so a test can change a single figure or topic and leave the rest alone.
 */
#include "core/text/NearCopy.h"
#include "LocalNews.h"

#include <gtest/gtest.h>

namespace {

using gw::text::comparisonUnits;
using gw::text::sameStory;

using gw::test::localNews;
using gw::test::withChanges;
const auto& kHangzhou = gw::test::kHangzhouNews;

bool same(const std::string& a, const std::string& b)
{
    return sameStory(comparisonUnits(a), comparisonUnits(b));
}

TEST(NearCopy, UnitsAreCharactersAndWordsWithoutPunctuation)
{
    // Each Chinese character is a unit of its own, while a run of letters or digits stays whole:
    // 12 is one unit. Case and full-width forms are evened out, so Hello becomes hello and ３
    // becomes 3.
    EXPECT_EQ(comparisonUnits("市民，Hello World！３月 12日"),
              (gw::text::TextUnits { "市", "民", "hello", "world", "3", "月", "12", "日" }));
    EXPECT_EQ(comparisonUnits("Café—naïve"), (gw::text::TextUnits { "café", "naïve" }));
    EXPECT_TRUE(comparisonUnits(" ，。!?").empty());
}

TEST(NearCopy, LightEditsOfAStoryAreTheSameStory)
{
    const std::string story = localNews(kHangzhou);
    std::string dropped = story;
    const auto line = dropped.find("会议要求");
    // Removes the rest of that line with its line break, hence the + 1. The phrase must occur in
    // the story: erase throws when find returned npos.
    dropped.erase(line, dropped.find('\n', line) - line + 1);
    std::string punctuation = story;
    // Each search starts again from the front and ends because no replacement contains the mark it
    // replaces.
    for (const auto& [from, to] : { std::pair { "，", ", " }, std::pair { "。", ". " }, std::pair { "【", "[" } })
        for (std::size_t at; (at = punctuation.find(from)) != std::string::npos;)
            punctuation.replace(at, std::string(from).size(), to);
    const std::string cases[] = {
        story,
        story + "\n（来源：浙江在线 责任编辑：王小明）",
        "转载自某网站，原文链接见文末。\n" + story,
        dropped,
        punctuation,
        "本站讯\n" + dropped + "\n更多精彩内容请关注本站公众号",
    };
    for (const auto& edited : cases)
        EXPECT_TRUE(same(story, edited)) << edited;
}

TEST(NearCopy, StoriesFromOneTemplateAndFollowUpsAreDifferentStories)
{
    const std::string story = localNews(kHangzhou);
    // Each entry overrides only the named parts of the template. The last one changes a single
    // number, and that alone must make a different story.
    const std::map<std::string, std::string> others[] = {
        { { "c", "宁波" }, { "place", "老城区" } },
        { { "t", "垃圾分类" }, { "s", "源头减量" } },
        { { "dept", "教育局" }, { "t", "教育质量" }, { "s", "课堂改革" } },
        // The same meeting a week later: only the figures changed.
        { { "d", "19" }, { "n1", "131" }, { "n2", "50" }, { "n3", "6" } },
        { { "n1", "131" } },
    };
    for (const auto& changes : others)
        EXPECT_FALSE(same(story, localNews(withChanges(kHangzhou, changes))))
            << localNews(withChanges(kHangzhou, changes));

    // A follow-up that repeats half of the earlier story.
    const std::string followUp = story.substr(0, story.find("会议要求"))
        + "记者了解到，会后各区县迅速行动，连夜制定工作方案，明确责任分工和时间节点。\n"
          "多位基层干部表示，将把会议精神落实到每一个岗位，确保不留死角、不走过场。\n"
          "部分企业负责人也表示，将主动配合检查，及时整改发现的问题，共同营造良好环境。";
    EXPECT_FALSE(same(story, followUp));
}

TEST(NearCopy, ShortTextsCompareByTheirTextOnly)
{
    // Only the comma, the space and the full stop differ, and none of them is a unit, so both
    // texts give equal units. The four characters of an added source note are already too much for
    // a text this short.
    EXPECT_TRUE(same("今日天气晴朗，气温二十度。", "今日天气晴朗 气温二十度"));
    EXPECT_FALSE(same("今日天气晴朗，气温二十度。", "今日天气晴朗，气温二十度。来源：本站"));
    EXPECT_FALSE(same("今日杭州天气晴朗。", "今日宁波天气晴朗。"));
}

TEST(NearCopy, LightEditsLeaveTheFingerprintsFewBitsApart)
{
    const std::string story = localNews(kHangzhou);
    const auto near = gw::text::simHash(comparisonUnits(story + "\n（来源：浙江在线）"));
    const auto far = gw::text::simHash(comparisonUnits(localNews(withChanges(kHangzhou, { { "t", "垃圾分类" } }))));
    const auto fingerprint = gw::text::simHash(comparisonUnits(story));
    EXPECT_LE(gw::text::hammingDistance(fingerprint, near), 7);
    // Only the order is pinned here: a changed topic lies further away than an added source line,
    // by no fixed number of bits.
    EXPECT_GT(gw::text::hammingDistance(fingerprint, far), gw::text::hammingDistance(fingerprint, near));
    EXPECT_EQ(gw::text::simHash(comparisonUnits(story)), fingerprint); // the same on every run
}

// Stored fingerprints are compared with new ones: the values never change, short texts and
// texts of more shingles than a counting lane holds alike.
TEST(NearCopy, FingerprintsKeepTheirValues)
{
    // The numbers differ in each of the 300 segments, so the long text does not just repeat the
    // same units.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "第" + std::to_string(i) + "段 word" + std::to_string(i * 7) + " ";
    const std::vector<std::pair<std::string, std::uint64_t>> cases = {
        { "", 0 },
        { "今日", 0xa2f9164dae365d58ULL },
        { localNews(kHangzhou), 0xbe2b69912220581dULL },
        { many, 0x46cf346928707bb2ULL },
    };
    // The label is cut at 30 bytes, which may fall inside a character; this affects the failure
    // message only.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(gw::text::simHash(comparisonUnits(text)), value) << text.substr(0, 30);
}

} // namespace
