/*
 * One test takes a share through its whole path against a local demo forum: check image, login,
 * login data stored in the settings file and read back, then a rule published as an attachment.
 * The steps build on each other, because publishShare is given both the logged-in share object and
 * the settings reloaded from disk. The end covers refusals: an empty title, a packet that cannot
 * be made and a post without a login.
 */
#include "core/forum/QuickShare.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"

#include <gtest/gtest.h>

using namespace gw::store;
using namespace gw::forum;

namespace {

TEST(QuickShare, LogsInAndPublishesAPacket)
{
    // Declared first and so destroyed last, after the server and the database.
    TempHome home;
    Home::ensure();
    gw::demo::FixtureServer fixture;
    gw::demo::DemoShareForum forum(fixture);
    fixture.start();
    gw::store::Database db;
    gw::model::Rule rule;
    rule.title = "分享规则";
    rule.remark = "说明";
    gw::store::RuleStore(db).saveBasics(rule);

    QuickShareComment share(fixture.url("/share"));
    ASSERT_TRUE(share.fetchCheckImage());
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(TempHome::readBytes(QuickShareComment::checkImagePath()).substr(1, 3), "PNG");
    EXPECT_FALSE(share.login("sharer", "wrong", "1234"));
    ASSERT_TRUE(share.fetchCheckImage());
    ASSERT_TRUE(share.login("sharer", "pw", "1234"));

    Settings options = defaultOptions();
    // Set beforehand, so that the empty password after loading proves that storing cleared it.
    options.userPassword = "kept";
    const auto now = std::chrono::system_clock::now();
    storeQuickShareLogin(options, "sharer", "pw", false, share.loginCookies, now);
    Settings loaded;
    loadOptions(loaded, Home::settingsPath());
    EXPECT_EQ(loaded.userName, "sharer");
    EXPECT_EQ(loaded.userPassword, ""); // not ticked: no password stays stored
    EXPECT_NE(loaded.cookies.find("winduser"), std::string::npos);
    EXPECT_TRUE(quickShareLoginValid(loaded, now));
    using days = std::chrono::duration<int, std::ratio<86400>>;
    // The time is passed in, so the limit is tested without waiting: 28 days after the login was
    // stored it still holds, at 29 it has run out.
    EXPECT_TRUE(quickShareLoginValid(loaded, now + days(28)));
    EXPECT_FALSE(quickShareLoginValid(loaded, now + days(29)));

    const auto result = publishShare(db, share, loaded, false, "分享规则", "标题", "简介", "");
    EXPECT_TRUE(result.ok) << share.error;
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
    // The whole list is compared in order, so a field that is added, dropped or moved fails here.
    EXPECT_EQ(posts[0].fieldOrder, order);
    // The program version is appended to the title, so this text has to follow a change of
    // version.
    EXPECT_EQ(posts[0].fields.at("atc_title"), "标题 GW版本：【0.1.0.0】");
    EXPECT_EQ(posts[0].fields.at("fid"), "24");
    EXPECT_EQ(posts[0].fields.at("atc_desc1"), "");
    EXPECT_EQ(posts[0].fileName, "分享规则.gwr"); // the name only, not the user's folders
    EXPECT_EQ(posts[0].fileContent.substr(0, 3), "2\r\n");
    EXPECT_FALSE(std::filesystem::exists(Home::path() / "分享规则.gwr"));

    EXPECT_TRUE(publishShare(db, share, loaded, false, "分享规则", "REDIRECT", "简介", "x").ok);
    EXPECT_EQ(publishShare(db, share, loaded, false, "分享规则", "", "简介", "").message,
              "请正确输入发布内容和标题（名称）");
    EXPECT_EQ(publishShare(db, share, loaded, true, "没有论坛", "t", "d", "").message,
              "网站插件文件制作出现错误，请重试！！！");

    QuickShareComment stranger(fixture.url("/share"));
    // Set by hand, so that a missing board id is not what stops the post.
    stranger.boardId = "24";
    EXPECT_FALSE(stranger.postShare()); // no verify token without the login
}

} // namespace
