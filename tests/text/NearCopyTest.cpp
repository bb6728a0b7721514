#include "core/text/NearCopy.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using gw::text::comparisonUnits;
using gw::text::sameStory;

// Local news as a newsroom writes it from one template: the same sentences with other places,
// departments, topics and numbers.
std::string localNews(const std::map<std::string, std::string>& values)
{
    std::string text = "【{c}讯】{m}月{d}日，{c}市{dept}召开{t}工作推进会，总结前一阶段工作，部署下一步重点任务。\n"
                       "会议指出，{t}工作事关群众切身利益，各地各部门要提高认识，压实责任，确保各项措施落地见效。\n"
                       "据介绍，今年以来，全市共开展{t}专项行动{n1}次，覆盖{n2}个乡镇（街道），{s}工作取得明显成效。\n"
                       "会议要求，要坚持问题导向，聚焦{s}等关键环节，建立健全长效机制，推动{t}工作再上新台阶。\n"
                       "{c}市{dept}主要负责人表示，下一步将加强督查考核，对工作不力的单位进行通报，切实把好事办好。\n"
                       "会上，{n3}个先进集体作了交流发言，与会人员还实地察看了{c}市{place}的{t}工作现场。\n"
                       "据悉，{c}市将于{m2}月底前完成{t}工作全面评估，评估结果将向社会公开，接受群众监督。";
    for (const auto& [key, value] : values) {
        const std::string token = "{" + key + "}";
        for (std::size_t at; (at = text.find(token)) != std::string::npos;)
            text.replace(at, token.size(), value);
    }
    return text;
}

const std::map<std::string, std::string> kHangzhou = { { "c", "杭州" },      { "dept", "交通运输局" },
                                                       { "t", "安全生产" },  { "s", "隐患排查" },
                                                       { "m", "3" },         { "d", "12" },
                                                       { "m2", "6" },        { "n1", "126" },
                                                       { "n2", "48" },       { "n3", "5" },
                                                       { "place", "高新区" } };

std::map<std::string, std::string> with(std::map<std::string, std::string> values,
                                        const std::map<std::string, std::string>& changes)
{
    for (const auto& [key, value] : changes)
        values[key] = value;
    return values;
}

bool same(const std::string& a, const std::string& b)
{
    return sameStory(comparisonUnits(a), comparisonUnits(b));
}

TEST(NearCopy, UnitsAreCharactersAndWordsWithoutPunctuation)
{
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
    dropped.erase(line, dropped.find('\n', line) - line + 1);
    std::string punctuation = story;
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
    const std::map<std::string, std::string> others[] = {
        { { "c", "宁波" }, { "place", "老城区" } },
        { { "t", "垃圾分类" }, { "s", "源头减量" } },
        { { "dept", "教育局" }, { "t", "教育质量" }, { "s", "课堂改革" } },
        // The same meeting a week later: only the figures changed.
        { { "d", "19" }, { "n1", "131" }, { "n2", "50" }, { "n3", "6" } },
        { { "n1", "131" } },
    };
    for (const auto& changes : others)
        EXPECT_FALSE(same(story, localNews(with(kHangzhou, changes)))) << localNews(with(kHangzhou, changes));

    // A follow-up that repeats half of the earlier story.
    const std::string followUp = story.substr(0, story.find("会议要求"))
        + "记者了解到，会后各区县迅速行动，连夜制定工作方案，明确责任分工和时间节点。\n"
          "多位基层干部表示，将把会议精神落实到每一个岗位，确保不留死角、不走过场。\n"
          "部分企业负责人也表示，将主动配合检查，及时整改发现的问题，共同营造良好环境。";
    EXPECT_FALSE(same(story, followUp));
}

TEST(NearCopy, ShortTextsCompareByTheirTextOnly)
{
    EXPECT_TRUE(same("今日天气晴朗，气温二十度。", "今日天气晴朗 气温二十度"));
    EXPECT_FALSE(same("今日天气晴朗，气温二十度。", "今日天气晴朗，气温二十度。来源：本站"));
    EXPECT_FALSE(same("今日杭州天气晴朗。", "今日宁波天气晴朗。"));
}

TEST(NearCopy, LightEditsLeaveTheFingerprintsFewBitsApart)
{
    const std::string story = localNews(kHangzhou);
    const auto near = gw::text::simHash(comparisonUnits(story + "\n（来源：浙江在线）"));
    const auto far = gw::text::simHash(comparisonUnits(localNews(with(kHangzhou, { { "t", "垃圾分类" } }))));
    const auto fingerprint = gw::text::simHash(comparisonUnits(story));
    EXPECT_LE(gw::text::hammingDistance(fingerprint, near), 7);
    EXPECT_GT(gw::text::hammingDistance(fingerprint, far), gw::text::hammingDistance(fingerprint, near));
    EXPECT_EQ(gw::text::simHash(comparisonUnits(story)), fingerprint); // the same on every run
}

} // namespace
