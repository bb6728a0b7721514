#include "core/forum/ForumAnswer.h"
#include "core/forum/AccountPool.h"
#include "core/forum/PostAssembly.h"

#include <gtest/gtest.h>

using namespace gw::forum;

namespace {

TEST(ForumAnswer, JudgesTheFinalAnswerItsAddressAndJson)
{
    const std::string json = R"({"state":"success","message":["\u64cd\u4f5c\u6210\u529f"]})";
    const struct
    {
        const char* markers;
        ForumAnswer answer;
        bool emptyOK;
        bool success;
    } cases[] = {
        { "", { "", "", true }, false, true }, // no markers: every answer, as stored forums expect
        { "成功", { "http://f/post.php", "", false }, true, true }, // an empty answer the forum vouches for
        { "成功", { "http://f/post.php", "", false }, false, false },
        { "成功", { "http://f/search.php", " ", true }, true, false }, // a redirect elsewhere, then nothing
        { "mod=viewthread", { "http://f/forum.php?mod=viewthread&tid=4", "<p>thread</p>", true }, false, true },
        { "mod=viewthread", { "http://f/forum.php?mod=viewthread&tid=4", "<p>thread</p>", false }, false, false },
        { "操作成功", { "", json, false }, false, true },
        { "\"state\":\"success\"", { "", json, false }, false, true },
        { "state\r\n", { "", R"(["state"])", false }, false, true },
        { "操作成功", { "", "{not json 操作", false }, false, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerMatches(c.markers, c.answer, c.emptyOK), c.success) << c.markers << " / " << c.answer.text;
}

TEST(ForumAnswer, ReadsTheForumsOwnWords)
{
    EXPECT_EQ(forumMessage("<title>提示信息 - Board</title><div id=\"messagetext\" class=\"alert_error\">\n<p>抱歉，"
                           "您两次发表间隔少于 15 秒</p><script>document.write('返回')</script></div>"),
              "抱歉，您两次发表间隔少于 15 秒");
    EXPECT_EQ(forumMessage("<ul><li id=\"J_html_error\">帐号或密码错误,您还可以尝试4次</li></ul>"),
              "帐号或密码错误,您还可以尝试4次");
    EXPECT_EQ(forumMessage(R"({"state":"fail","message":["\u8bf7\u52ff\u53d1\u8868\u91cd\u590d\u5185\u5bb9"]})"),
              "请勿发表重复内容");
    EXPECT_EQ(forumMessage("<html><head><title> 系统 错误 </title></head><body>x</body></html>"), "系统 错误");
    EXPECT_EQ(forumMessage(""), "");
    EXPECT_EQ(bareAnswerText("<p>密码错误</p>"), "密码错误");
    EXPECT_EQ(bareAnswerText("<p>" + std::string(300, 'x') + "</p>"), "");
    EXPECT_EQ(forumMessage("<title>" + std::string(400, 'x') + "</title>").size(), 300u + std::string("…").size());

    EXPECT_EQ(waitSecondsIn("抱歉，您两次发表间隔少于 15 秒，请稍候再发表"), 15);
    EXPECT_EQ(waitSecondsIn("灌水预防机制已经打开，在3秒内不能连续发帖"), 3);
    EXPECT_EQ(waitSecondsIn("please wait 20 s"), 20);
    EXPECT_EQ(waitSecondsIn("请稍候"), 0);
}

TEST(ForumAnswer, APostIsPostedRefusedOrTooFast)
{
    gw::model::Forum forum { .charset = "GBK", .postMarkers = "mod=viewthread", .floodMarkers = "间隔少于" };
    std::string message;
    int wait = -1;
    EXPECT_EQ(judgePost(forum, "", "http://f/forum.php?mod=viewthread&tid=1", true, message, wait),
              gw::forum::PostVerdict::Posted);
    const std::string flood = "<div id=\"messagetext\"><p>\xb1\xa7\xc7\xb8\xa3\xac\xbc\xe4\xb8\xf4\xc9\xd9\xd3\xda 15 "
                              "\xc3\xeb</p></div>"; // 抱歉，间隔少于 15 秒 in GBK
    EXPECT_EQ(judgePost(forum, flood, "http://f/post.php", false, message, wait), gw::forum::PostVerdict::TooFast);
    EXPECT_EQ(message, "抱歉，间隔少于 15 秒");
    EXPECT_EQ(wait, 15);
    EXPECT_EQ(judgePost(forum, "", "http://f/search.php", true, message, wait), gw::forum::PostVerdict::Refused);
    EXPECT_EQ(message, "转到 http://f/search.php");
}

} // namespace
