// A home and packets written by the program as it was before its names changed (the demo's
// forum, rule and articles, stored passwords made plain so that any key reads them): the
// stores read them as they were, and the packets import.
#include "TempHome.h"
#include "core/store/AccountStore.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"

#include <gtest/gtest.h>

using namespace gw::store;

namespace {

const std::filesystem::path kData = std::filesystem::path(GW_TEST_DATA_DIR) / "before-renames";

TEST(FromBefore, AnOldHomeReadsAsItWasWritten)
{
    TempHome home;
    // In place before the home is first opened, as an old home is.
    std::filesystem::create_directories(Home::databasePath().parent_path());
    std::filesystem::copy_file(kData / "GW.db", Home::databasePath());
    Home::ensure();
    Database db;

    RuleStore rules(db);
    const auto rule = rules.findByTitle("演示规则");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->ftpPassword, "ftp-plain");
    EXPECT_EQ(rule->ftpUser, "uploader");
    EXPECT_EQ(rules.itemsOf(rule->id).size(), 4u);
    EXPECT_EQ(rules.categoryName(rule->categoryId), "演示分类");

    ForumStore forums(db);
    const auto forum = forums.find(rule->forumId);
    ASSERT_TRUE(forum);
    EXPECT_EQ(forum->name, "演示论坛");
    EXPECT_EQ(forums.boards(forum->id), (gw::model::Boards { { "7", "新闻" }, { "8", "图片" } }));
    EXPECT_FALSE(forums.postFields(forum->id).empty());
    const auto accounts = AccountStore(db).of(forum->id);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].userName, "alice");
    EXPECT_EQ(accounts[0].password, "pw-alice");

    EXPECT_EQ(History(db).page(rule->id, 0, 20, 0).size(), 4u);
    EXPECT_EQ(AttachmentQueue(db).counts().at(0).uploaded, 2);
    EXPECT_TRUE(PostLog(db).failures(rule->id, 10).empty()); // all four went through
}

TEST(FromBefore, OldPacketsImport)
{
    TempHome home;
    Home::ensure();
    Database db;
    ASSERT_TRUE(importRule(db, kData / "rule.gwr", "旧规则").ok);
    RuleStore rules(db);
    const auto rule = rules.findByTitle("旧规则");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rules.itemsOf(rule->id).size(), 4u);
    EXPECT_FALSE(rule->listUrl.empty());

    ASSERT_TRUE(importPlugin(db, kData / "plugin.gwp", "旧论坛").ok);
    ForumStore forums(db);
    const auto forum = forums.findByName("旧论坛");
    ASSERT_TRUE(forum);
    EXPECT_EQ(forum->loginMarkers, "登录成功");
    EXPECT_FALSE(forums.fields(forum->id).empty());
    // From before REST targets: a forum form, that would upload pictures as new forums do.
    EXPECT_EQ(forum->kindOfTarget(), gw::model::TargetKind::Form);
    EXPECT_TRUE(forum->uploadImages);
}

} // namespace
