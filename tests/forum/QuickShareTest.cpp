#include "core/forum/QuickShare.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/store/IniOptions.h"

#include <gtest/gtest.h>

using namespace gw::store;
using namespace gw::forum;

namespace {

TEST(QuickShare, LogsInAndPublishesAPacket)
{
    TempHome home;
    Home::ensure();
    gw::demo::FixtureServer fixture;
    gw::demo::DemoShareForum forum(fixture);
    fixture.start();
    TDM_DB db;
    gw::model::Rule rule;
    rule.title = "分享规则";
    rule.remark = "说明";
    db.SaveBaseInfo(rule);

    QuickShareComment share(fixture.url("/share"));
    ASSERT_TRUE(share.FetchCheckImage());
    EXPECT_EQ(TempHome::readBytes(QuickShareComment::CheckImagePath()).substr(1, 3), "PNG");
    EXPECT_FALSE(share.Login("sharer", "wrong", "1234"));
    ASSERT_TRUE(share.FetchCheckImage());
    ASSERT_TRUE(share.Login("sharer", "pw", "1234"));

    Settings options = DefaultOptions();
    options.userPassword = "kept";
    const auto now = std::chrono::system_clock::now();
    StoreQuickShareLogin(options, "sharer", "pw", false, share.LoginCookies, now);
    Settings loaded;
    LoadOptions(loaded, Home::settingsPath());
    EXPECT_EQ(loaded.userName, "sharer");
    EXPECT_EQ(loaded.userPassword, ""); // not ticked: no password stays stored
    EXPECT_NE(loaded.cookies.find("winduser"), std::string::npos);
    EXPECT_TRUE(QuickShareLoginValid(loaded, now));
    using days = std::chrono::duration<int, std::ratio<86400>>;
    EXPECT_TRUE(QuickShareLoginValid(loaded, now + days(28)));
    EXPECT_FALSE(QuickShareLoginValid(loaded, now + days(29)));

    const auto result = PublishShare(db, share, loaded, false, "分享规则", "标题", "简介", "");
    EXPECT_TRUE(result.ok) << share.Error;
    EXPECT_EQ(result.message, "规则发布成功，非常感谢您的共享！！！");
    const auto posts = forum.posts();
    ASSERT_EQ(posts.size(), 1u);
    const std::vector<std::string> order
        = { "verify",    "atc_title",       "atc_iconid",    "atc_autourl", "atc_usesign",     "atc_convert",
            "atc_email", "atc_content",     "atc_anonymous", "atc_rvrc",    "atc_money",       "atc_downrvrc1",
            "atc_desc1", "atc_attachment1", "atc_downrvrc2", "atc_desc2",   "atc_attachment2", "atc_downrvrc3",
            "atc_desc3", "atc_attachment3", "atc_downrvrc4", "atc_desc4",   "atc_attachment4", "step",
            "pid",       "action",          "fid",           "tid",         "article",         "special",
            "Submit",    "atc_html" };
    EXPECT_EQ(posts[0].fieldOrder, order);
    EXPECT_EQ(posts[0].fields.at("atc_title"), "标题 GW版本：【0.1.0.0】");
    EXPECT_EQ(posts[0].fields.at("fid"), "24");
    EXPECT_EQ(posts[0].fields.at("atc_desc1"), "");
    EXPECT_EQ(posts[0].fileName, "分享规则.gwr"); // the name only, not the user's folders
    EXPECT_EQ(posts[0].fileContent.substr(0, 3), "2\r\n");
    EXPECT_FALSE(std::filesystem::exists(Home::path() / "分享规则.gwr"));

    EXPECT_TRUE(PublishShare(db, share, loaded, false, "分享规则", "REDIRECT", "简介", "x").ok);
    EXPECT_EQ(PublishShare(db, share, loaded, false, "分享规则", "", "简介", "").message,
              "请正确输入发布内容和标题（名称）");
    EXPECT_EQ(PublishShare(db, share, loaded, true, "没有论坛", "t", "d", "").message,
              "网站插件文件制作出现错误，请重试！！！");

    QuickShareComment stranger(fixture.url("/share"));
    stranger.boardId = "24";
    EXPECT_FALSE(stranger.PostShare()); // no verify token without the login
}

} // namespace
