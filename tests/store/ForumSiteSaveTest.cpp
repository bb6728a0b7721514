#include "core/store/ForumSiteSave.h"
#include "TempHome.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::store;
using gw::text::NameValueList;

namespace {

TEST(ForumSiteSave, KeepsFreshCookiesSkipsBlankRowsAndReportsFailure)
{
    TempHome home;
    Home::ensure();
    TDM_DB db;
    ASSERT_TRUE(db.addBBs({ .name = "甲", .url = "http://a/" }));
    ASSERT_TRUE(db.addBBs({ .name = "乙", .url = "http://b/", .isCurrent = true }));
    auto forum = db.getBbsConfig("甲", false);
    db.saveUserList(forum.id, NameValueList::fromText("alice=pw\r\nbob=pw\r\n"));
    db.updateUserCookies("alice", "auth=alice\r\n", forum.id); // a quick login just now

    forum.url = "http://a2/";
    const auto saved = saveForumSite(db, forum, NameValueList::fromText("7=新闻\r\n"),
                                     NameValueList::fromText("alice=pw\r\n =x\r\ncarol=pw3\r\n"));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.message, "论坛信息保存成功。");
    EXPECT_EQ(db.getAvalidSite(), forum.id); // the saved forum becomes the current one
    EXPECT_EQ(db.getBbsConfig("甲", false).url, "http://a2/");
    gw::model::Accounts users;
    db.getUserInfos(forum.id, users);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].userName, "alice");
    EXPECT_EQ(users[0].cookies, "auth=alice\r\n");
    EXPECT_EQ(users[1].userName, "carol");
    EXPECT_EQ(db.getForumListAndId(forum.id).text(), "7=新闻\r\n");

    // The plugin mode keeps the accounts as they are; a store error is a failure, and nothing is kept.
    EXPECT_TRUE(saveForumSite(db, forum, NameValueList::fromText("8=图片\r\n"), std::nullopt).ok);
    db.getUserInfos(forum.id, users);
    EXPECT_EQ(users.size(), 2u);
    refuseInserts(db.database(), "UserList", "TRUE");
    forum.url = "http://a3/";
    const auto failed
        = saveForumSite(db, forum, NameValueList::fromText("9=x\r\n"), NameValueList::fromText("d=1\r\n"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "保存用户信息时出现错误，请检查输入是否正确。");
    EXPECT_EQ(db.getBbsConfig("甲", false).url, "http://a2/");
    EXPECT_EQ(db.getForumListAndId(forum.id).text(), "8=图片\r\n");
}

} // namespace
