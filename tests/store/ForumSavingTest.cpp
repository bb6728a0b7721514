#include "core/store/ForumSaving.h"
#include "TempHome.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::store;
using gw::text::NameValueList;

namespace {

TEST(ForumSaving, KeepsFreshCookiesSkipsBlankRowsAndReportsFailure)
{
    TempHome home;
    Home::ensure();
    gw::store::Database db;
    ASSERT_TRUE(gw::store::ForumStore(db).add({ .name = "甲", .url = "http://a/" }));
    ASSERT_TRUE(gw::store::ForumStore(db).add({ .name = "乙", .url = "http://b/", .isCurrent = true }));
    auto forum = gw::store::ForumStore(db).findByName("甲").value_or(gw::model::Forum {});
    gw::store::AccountStore(db).saveAll(forum.id, NameValueList::fromText("alice=pw\r\nbob=pw\r\n"));
    gw::store::AccountStore(db).saveCookies(forum.id, "alice", "auth=alice\r\n"); // a quick login just now

    forum.url = "http://a2/";
    const auto saved
        = saveForumSetup(db, forum, { { "7", "新闻" } }, NameValueList::fromText("alice=pw\r\n =x\r\ncarol=pw3\r\n"));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.message, "论坛信息保存成功。");
    EXPECT_EQ(gw::store::ForumStore(db).currentId().value_or(0), forum.id); // the saved forum becomes the current one
    EXPECT_EQ(gw::store::ForumStore(db).findByName("甲").value_or(gw::model::Forum {}).url, "http://a2/");
    gw::model::Accounts users = gw::store::AccountStore(db).of(forum.id);
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].userName, "alice");
    EXPECT_EQ(users[0].cookies, "auth=alice\r\n");
    EXPECT_EQ(users[1].userName, "carol");
    EXPECT_EQ(gw::store::ForumStore(db).boards(forum.id), (gw::model::Boards { { "7", "新闻" } }));

    // The plugin mode keeps the accounts as they are; a store error is a failure, and nothing is kept.
    EXPECT_TRUE(saveForumSetup(db, forum, { { "8", "图片" } }, std::nullopt).ok);
    users = gw::store::AccountStore(db).of(forum.id);
    EXPECT_EQ(users.size(), 2u);
    refuseInserts(db, "UserList", "TRUE");
    forum.url = "http://a3/";
    const auto failed = saveForumSetup(db, forum, { { "9", "x" } }, NameValueList::fromText("d=1\r\n"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "保存用户信息时出现错误，请检查输入是否正确。");
    EXPECT_EQ(gw::store::ForumStore(db).findByName("甲").value_or(gw::model::Forum {}).url, "http://a2/");
    EXPECT_EQ(gw::store::ForumStore(db).boards(forum.id), (gw::model::Boards { { "8", "图片" } }));
}

} // namespace
