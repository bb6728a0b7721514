#include "TempHome.h"
#include "core/store/AccountStore.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"

#include <gtest/gtest.h>

using namespace gw::store;
using gw::model::Forum;
using gw::model::ProcessingItem;
using gw::model::Rule;
using gw::text::NameValueList;

namespace {

class RecordStoresTest : public testing::Test
{
protected:
    int saveRule(const std::string& title, int category = 0)
    {
        gw::model::Rule rule;
        rule.title = title;
        rule.categoryId = category;
        rule.id = m_rules.saveBasics(rule);
        m_rules.saveDetails(rule);
        return rule.id;
    }
    int addForum(const Forum& forum)
    {
        EXPECT_TRUE(m_forums.add(forum));
        return m_forums.idOf(forum.name).value_or(0);
    }

    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    Database m_db;
    RuleStore m_rules { m_db };
    ForumStore m_forums { m_db };
    AccountStore m_accounts { m_db };
};

TEST_F(RecordStoresTest, ARuleWithoutACategoryIsFiledInTheDefaultOne)
{
    // A fresh home has none: the default one is made for it.
    saveRule("first", 0);
    EXPECT_EQ(m_rules.categories(), (std::vector<std::string> { "默认分类" }));
    EXPECT_EQ(m_rules.titlesIn("默认分类"), (std::vector<std::string> { "first" }));
    // Otherwise it joins the first category there is.
    EXPECT_TRUE(m_rules.addCategory("新闻"));
    saveRule("second", 0);
    EXPECT_EQ(m_rules.titlesIn("默认分类"), (std::vector<std::string> { "first", "second" }));
}

TEST_F(RecordStoresTest, CategoriesRefuseDuplicateNamesAndDeleteTheirRules)
{
    EXPECT_TRUE(m_rules.addCategory("新闻"));
    EXPECT_FALSE(m_rules.addCategory("新闻"));
    EXPECT_TRUE(m_rules.addCategory("体育"));
    EXPECT_FALSE(m_rules.renameCategory("新闻", "体育"));
    EXPECT_TRUE(m_rules.renameCategory("新闻", "时事"));
    EXPECT_EQ(m_rules.categories(), (std::vector<std::string> { "时事", "体育" }));
    EXPECT_EQ(m_rules.categoryId("none"), std::nullopt);
    const int news = *m_rules.categoryId("时事");
    const int sport = *m_rules.categoryId("体育");
    EXPECT_EQ(m_rules.categoryName(sport), "体育");

    const int a = saveRule("a", news);
    saveRule("b", sport);
    saveRule("orphan", 999);
    m_rules.saveItem(gw::model::ProcessingItem { .name = "item", .ruleId = a });
    History history(m_db);
    AttachmentQueue queue(m_db);
    history.add(a, "http://x/1", false, "body", "t");
    queue.add("u", "d", "f", "", "", "n", "p", a);

    EXPECT_EQ(m_rules.titlesIn("时事"), (std::vector<std::string> { "a" }));
    const auto titles = m_rules.titlesWithCategories();
    EXPECT_EQ(titles.value("a"), "时事");
    EXPECT_EQ(titles.value("orphan"), "需重设");
    EXPECT_EQ(m_rules.withoutCategory().text(), "orphan=999\r\n");

    m_rules.deleteCategory("时事");
    EXPECT_EQ(m_rules.titles(), (std::vector<std::string> { "b", "orphan" }));
    EXPECT_TRUE(m_rules.itemsOf(a).empty());
    EXPECT_FALSE(history.contains("http://x/1"));
    EXPECT_EQ(queue.nextDownload(), std::nullopt);
}

TEST_F(RecordStoresTest, RulesRoundTripEveryFieldVerbatim)
{
    gw::model::Rule rule;
    int n = 0;
    for (const auto& field : gw::model::Rule::fields()) {
        ++n;
        if (const auto* text = std::get_if<std::string gw::model::Rule::*>(&field.member))
            rule.*(*text) = std::string(field.name) + "'; DROP TABLE SiteList; --\"中\r\n";
        else if (const auto* number = std::get_if<int gw::model::Rule::*>(&field.member))
            rule.*(*number) = n;
        else
            rule.*std::get<bool gw::model::Rule::*>(field.member) = true;
    }
    rule.id = 0;
    // Read-only columns: an imported rule brings them, the rule store never writes them.
    rule.listFrameName = rule.proxyHost = rule.proxyPort = rule.proxyUser = rule.proxyPassword = "";

    rule.id = m_rules.saveBasics(rule);
    EXPECT_GT(rule.id, 0);
    m_rules.saveDetails(rule);
    EXPECT_EQ(m_rules.find(rule.id), rule);
    EXPECT_EQ(m_rules.findByTitle(rule.title), rule);
    EXPECT_TRUE(m_rules.exists(rule.title));
    EXPECT_EQ(m_rules.idOf(rule.title), rule.id);
    EXPECT_EQ(m_rules.titleOf(rule.id), rule.title);

    // Saving again with the identity updates the same row.
    rule.listUrl = "http://changed/";
    EXPECT_EQ(m_rules.saveBasics(rule), rule.id);
    EXPECT_EQ(m_rules.titles().size(), 1u);
    EXPECT_EQ(m_rules.find(rule.id)->listUrl, "http://changed/");

    EXPECT_EQ(m_rules.findByTitle("no such rule"), std::nullopt);
    EXPECT_EQ(m_rules.idOf("no such rule"), std::nullopt);
    EXPECT_EQ(m_rules.titleOf(rule.id + 1), std::nullopt);
    m_rules.remove(rule.id + 1);
    m_rules.remove(rule.id);
    EXPECT_FALSE(m_rules.exists(rule.title));
}

TEST_F(RecordStoresTest, ItemsAreSavedByIdentityOrByNameInTableOrder)
{
    const int rule = saveRule("r");
    EXPECT_TRUE(m_rules.saveItem({ .name = "first", .start = "a", .ruleId = rule }));
    EXPECT_TRUE(m_rules.saveItem({ .name = "second", .action = 3, .ruleId = rule, .fieldName = "v" }));
    EXPECT_TRUE(m_rules.saveItem({ .name = "first", .start = "b", .ruleId = rule }));
    auto items = m_rules.itemsOf(rule);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "first");
    EXPECT_EQ(items[0].start, "b");
    EXPECT_EQ(items[1].fieldName, "v");

    items[1].name = "renamed";
    EXPECT_TRUE(m_rules.saveItem(items[1]));
    EXPECT_EQ(m_rules.itemsOf(rule)[1].name, "renamed");
    m_rules.deleteItem(rule, "first");
    EXPECT_EQ(m_rules.itemsOf(rule).size(), 1u);
}

TEST_F(RecordStoresTest, OneForumIsActiveAtATime)
{
    EXPECT_EQ(m_forums.currentId(), std::nullopt);
    gw::model::Forum forum { .name = "A", .replyPage = "reply", .kind = "pw", .isCurrent = true, .keyCode = "k" };
    const int a = addForum(forum);
    forum.name = "B";
    forum.kind = "dz";
    const int b = addForum(forum);
    EXPECT_EQ(m_forums.names(), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(m_forums.currentId(), b);
    EXPECT_EQ(m_forums.nameOf(b), "B");

    gw::model::Forum edited = *m_forums.findByName("A");
    EXPECT_EQ(edited.replyPage, ""); // never stored by add
    edited.isCurrent = false;
    edited.replyPage = "r.php";
    EXPECT_TRUE(m_forums.update(edited));
    EXPECT_EQ(m_forums.currentId(), b);
    EXPECT_EQ(m_forums.find(a), edited);
    EXPECT_EQ(m_forums.findByName("A")->replyPage, "r.php");

    edited.isCurrent = true;
    m_forums.update(edited);
    EXPECT_EQ(m_forums.currentId(), a);
    const auto listed = m_forums.list();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].name, "B");
    EXPECT_FALSE(listed[1].isCurrent);
    EXPECT_EQ(listed[1].kind, "dz");
    EXPECT_TRUE(m_forums.idOf("B"));
    EXPECT_TRUE(m_forums.kindTaken("dz"));
    EXPECT_FALSE(m_forums.idOf("none"));
    EXPECT_EQ(m_forums.find(999), std::nullopt);
}

TEST_F(RecordStoresTest, DeletingAForumLeavesNothingPointingAtIt)
{
    const int f = addForum({ .name = "F" });
    const int other = addForum({ .name = "Other" });
    NameValueList users;
    users.append("alice", "pw1");
    users.append("bob", "pw2");
    ASSERT_TRUE(m_accounts.saveAll(f, users));
    ASSERT_TRUE(m_accounts.saveAll(other, users));
    const int alice = m_accounts.find(f, "alice")->id;
    m_accounts.saveValue(alice, "qq", "123");
    ASSERT_TRUE(m_forums.saveBoard(f, { "7", "Board" }));
    ASSERT_TRUE(m_forums.saveField(f, 0, "username", 2, "{username}"));

    EXPECT_FALSE(m_forums.removeByName("no such forum"));
    EXPECT_TRUE(m_forums.removeByName("F"));
    Database& raw = m_db;
    for (const char* sql :
         { "SELECT COUNT(*) FROM UserList WHERE BBSIN = ?", "SELECT COUNT(*) FROM ForumList WHERE BbsIndex = ?",
           "SELECT COUNT(*) FROM BbsElementLib WHERE \"Index\" = ?", "SELECT COUNT(*) FROM BBsConfig WHERE ID = ?" }) {
        Statement count(raw, sql);
        count.bindAll(f);
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.integer(0), 0) << sql;
    }
    Statement custom(raw, "SELECT COUNT(*) FROM UserInfo");
    ASSERT_TRUE(custom.step());
    EXPECT_EQ(custom.integer(0), 0);
    EXPECT_EQ(m_accounts.userNames(other), (std::vector<std::string> { "bob", "alice" }));
}

TEST_F(RecordStoresTest, BoardsAndFormFields)
{
    const int f = addForum({ .name = "F" });
    ASSERT_TRUE(m_forums.saveBoards(f, { { "2", "新闻" }, { "10", "图片" } }));
    EXPECT_EQ(m_forums.boardNames(f), (std::vector<std::string> { "新闻", "图片" }));
    EXPECT_EQ(m_forums.boardName(f, "10"), "图片");
    EXPECT_EQ(m_forums.boardId(f, "新闻"), "2");
    EXPECT_EQ(m_forums.boardId(f, "none"), std::nullopt);
    EXPECT_TRUE(m_forums.saveBoard(f, { "10", "Photos" }));
    EXPECT_EQ(m_forums.boards(f), (gw::model::Boards { { "2", "新闻" }, { "10", "Photos" } }));
    m_forums.deleteBoard(f, "Photos");
    EXPECT_EQ(m_forums.boardNames(f).size(), 1u);

    EXPECT_TRUE(m_forums.saveField(f, 0, "username", 2, "{username}"));
    EXPECT_TRUE(m_forums.saveField(f, 2, "subject", 2, "{ttitle}"));
    EXPECT_TRUE(m_forums.saveField(f, 2, "subject", 0, "fixed"));
    EXPECT_EQ(m_forums.loginFields(f), (gw::model::LoginFields { { "username", "{username}", "2" } }));
    const auto post = m_forums.postFields(f);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].value, "fixed");
    EXPECT_EQ(m_forums.fieldValue(f, 2, "subject"), "fixed");
    EXPECT_EQ(m_forums.fieldValue(f, 0, "subject"), std::nullopt);
    EXPECT_EQ(m_forums.postFieldNames(f), (std::vector<std::string> { "subject" }));
    m_forums.deleteField(f, 2, "subject");
    EXPECT_TRUE(m_forums.postFields(f).empty());
    EXPECT_TRUE(m_forums.deleteFields(f));
    EXPECT_TRUE(m_forums.loginFields(f).empty());
    EXPECT_FALSE(m_forums.fieldKindNote("hidden").empty());
    EXPECT_EQ(m_forums.fieldKindNote("nothing"), "");
}

TEST_F(RecordStoresTest, AccountsKeepTheirCustomValuesWhenListedAgain)
{
    const int f = addForum({ .name = "F" });
    NameValueList users;
    users.append("alice", "old");
    users.append("bob", "pw=2");
    ASSERT_TRUE(m_accounts.saveAll(f, users));
    const int alice = m_accounts.find(f, "alice")->id;
    const int bob = m_accounts.find(f, "bob")->id;
    m_accounts.saveValue(alice, "qq", "1");
    m_accounts.saveValue(alice, "qq", "2");
    m_accounts.saveValue(bob, "email", "b@x");
    m_accounts.saveCookies(f, "alice", "sid=1");

    NameValueList again;
    again.append("alice", "new");
    again.append("carol", "c");
    ASSERT_TRUE(m_accounts.saveAll(f, again));
    const gw::model::Accounts accounts = m_accounts.of(f);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].userName, "alice");
    EXPECT_EQ(accounts[0].password, "new");
    EXPECT_EQ(accounts[0].cookies, "");
    EXPECT_EQ(m_accounts.valuesOf(accounts[0].id), (gw::model::AccountValues { { "qq", "2" } }));
    EXPECT_TRUE(m_accounts.valuesOf(bob).empty());
    EXPECT_EQ(m_accounts.valueTitles(), (std::vector<std::string> { "qq" }));

    EXPECT_EQ(m_accounts.find(f, "nobody"), std::nullopt);
    EXPECT_EQ(m_accounts.find(999999), std::nullopt);
    EXPECT_EQ(m_accounts.find(accounts[0].id), accounts[0]);
    EXPECT_TRUE(m_accounts.of(999).empty());
    EXPECT_EQ(m_accounts.find(f, "carol")->password, "c");

    EXPECT_TRUE(m_accounts.save(0, f, "dave", "d"));
    const int dave = m_accounts.find(f, "dave")->id;
    EXPECT_TRUE(m_accounts.save(dave, f, "dave", "d2"));
    EXPECT_EQ(m_accounts.passwords(f).value("dave"), "d2");
    m_accounts.remove(f, "dave");
    EXPECT_EQ(m_accounts.passwords(f).size(), 2u);
}

TEST_F(RecordStoresTest, StoredPasswordsAreNeverInTheClear)
{
    const int f = addForum({ .name = "F", .proxyPassword = "proxy-secret-1" });
    NameValueList users;
    users.append("alice", "account-secret-2");
    ASSERT_TRUE(m_accounts.saveAll(f, users));
    gw::model::Rule rule;
    rule.title = "r";
    rule.ftpPassword = "ftp-secret-3";
    rule.id = m_rules.saveBasics(rule);
    m_rules.saveDetails(rule);

    // Older plain data is accepted and protected on the next write.
    m_db.exec("UPDATE UserList SET PassWd = 'legacy-secret-4'");
    EXPECT_EQ(m_accounts.passwords(f).value("alice"), "legacy-secret-4");
    EXPECT_EQ(m_forums.findByName("F")->proxyPassword, "proxy-secret-1");
    EXPECT_EQ(m_rules.findByTitle("r")->ftpPassword, "ftp-secret-3");
    EXPECT_TRUE(m_accounts.save(m_accounts.find(f, "alice")->id, f, "alice", "legacy-secret-4"));
    // A login's cookies open the account as its password does.
    m_accounts.saveCookies(f, "alice", "auth=session-secret-5\r\n");
    EXPECT_EQ(m_accounts.of(f).at(0).cookies, "auth=session-secret-5\r\n");

    std::string bytes;
    if (m_db.isServer()) {
        for (const char* query : { "SELECT ProxyPassword FROM SiteList", "SELECT FtpPassword FROM SiteList",
                                   "SELECT PassWd || Cookies FROM UserList" }) {
            gw::store::Statement values(m_db, query);
            while (values.step())
                bytes += values.text(0);
        }
    } else {
        m_db.exec("VACUUM");
        m_db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        bytes = TempHome::readBytes(Home::databasePath()) + TempHome::readBytes(Home::databasePath().string() + "-wal");
    }
    for (const char* secret :
         { "proxy-secret-1", "account-secret-2", "ftp-secret-3", "legacy-secret-4", "session-secret-5" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

} // namespace
