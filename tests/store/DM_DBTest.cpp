#include "core/store/DM_DB.h"
#include "TempHome.h"
#include "core/store/DM_history.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::store;
using gw::model::Forum;
using gw::model::ProcessingItem;
using gw::model::Rule;
using gw::text::NameValueList;

namespace {

class DM_DBTest : public testing::Test
{
protected:
    int saveRule(const std::string& title, int category = 0)
    {
        gw::model::Rule rule;
        rule.title = title;
        rule.categoryId = category;
        rule.id = m_db.saveBaseInfo(rule);
        m_db.savedetailInfo(rule);
        return rule.id;
    }

    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    TDM_DB m_db;
};

TEST_F(DM_DBTest, CategoriesRefuseDuplicateNamesAndDeleteTheirRules)
{
    EXPECT_TRUE(m_db.addaType("新闻"));
    EXPECT_FALSE(m_db.addaType("新闻"));
    EXPECT_TRUE(m_db.addaType("体育"));
    EXPECT_FALSE(m_db.editType("体育", "新闻"));
    EXPECT_TRUE(m_db.editType("时事", "新闻"));
    EXPECT_EQ(m_db.getSiteType(), (std::vector<std::string> { "时事", "体育" }));
    EXPECT_EQ(m_db.getSiteTypeId("none"), "0");
    const int news = std::stoi(m_db.getSiteTypeId("时事"));
    const int sport = std::stoi(m_db.getSiteTypeId("体育"));
    EXPECT_EQ(m_db.getSiteName(sport), "体育");

    const int a = saveRule("a", news);
    saveRule("b", sport);
    saveRule("orphan", 999);
    m_db.saveResLibInf(gw::model::ProcessingItem { .name = "item", .ruleId = a });
    TDM_history history;
    history.addHistory(a, "http://x/1", false, "body", "t");
    history.addAttachHistory("u", "d", "f", "", "", "n", "p", a);

    EXPECT_EQ(m_db.getSiteListByValue("时事"), (std::vector<std::string> { "a" }));
    const auto resources = m_db.resourceList();
    EXPECT_EQ(resources.value("a"), "时事");
    EXPECT_EQ(resources.value("orphan"), "需重设");
    NameValueList orphans;
    EXPECT_TRUE(m_db.getNullSiteType(orphans));
    EXPECT_EQ(orphans.text(), "orphan=999\r\n");

    EXPECT_TRUE(m_db.deleteAType("时事"));
    EXPECT_EQ(m_db.resListF(), (std::vector<std::string> { "b", "orphan" }));
    EXPECT_TRUE(m_db.getAllResLibInfosByASiteId(a).empty());
    EXPECT_FALSE(history.historyExists("http://x/1"));
    EXPECT_EQ(history.getNextDownload().id, 0);
}

TEST_F(DM_DBTest, RulesRoundTripEveryFieldVerbatim)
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

    rule.id = m_db.saveBaseInfo(rule);
    EXPECT_GT(rule.id, 0);
    EXPECT_TRUE(m_db.savedetailInfo(rule));
    EXPECT_EQ(m_db.getTSiteInfo(std::to_string(rule.id), true), rule);
    EXPECT_EQ(m_db.getTSiteInfo(rule.title, false), rule);
    EXPECT_TRUE(m_db.siteExists(rule.title));
    EXPECT_EQ(m_db.getResNameOrId(rule.title, false), std::to_string(rule.id));
    EXPECT_EQ(m_db.getResNameOrId(std::to_string(rule.id), true), rule.title);
    EXPECT_EQ(m_db.getSiteSurl(rule.id), rule.listUrl);

    // Saving again with the identity updates the same row.
    rule.listUrl = "http://changed/";
    EXPECT_EQ(m_db.saveBaseInfo(rule), rule.id);
    EXPECT_EQ(m_db.resListF().size(), 1u);
    EXPECT_EQ(m_db.getTSiteInfo(std::to_string(rule.id), true).listUrl, "http://changed/");

    const gw::model::Rule missing = m_db.getTSiteInfo("no such rule", false);
    EXPECT_EQ(missing.id, 0);
    EXPECT_EQ(missing.title, "");
    EXPECT_EQ(m_db.getResNameOrId("no such rule", false), "0");
    EXPECT_TRUE(m_db.deleteASite("no such rule", false));
    EXPECT_TRUE(m_db.deleteASite(rule.title, false));
    EXPECT_FALSE(m_db.siteExists(rule.title));
}

TEST_F(DM_DBTest, ItemsAreSavedByIdentityOrByNameInTableOrder)
{
    const int rule = saveRule("r");
    EXPECT_TRUE(m_db.saveResLibInf({ .name = "first", .start = "a", .ruleId = rule }));
    EXPECT_TRUE(m_db.saveResLibInf({ .name = "second", .action = 3, .ruleId = rule, .fieldName = "v" }));
    EXPECT_TRUE(m_db.saveResLibInf({ .name = "first", .start = "b", .ruleId = rule }));
    auto items = m_db.getAllResLibInfosByASiteId(rule);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "first");
    EXPECT_EQ(items[0].start, "b");
    EXPECT_EQ(items[1].fieldName, "v");

    items[1].name = "renamed";
    EXPECT_TRUE(m_db.saveResLibInf(items[1]));
    EXPECT_EQ(m_db.getAllResLibInfosByASiteId(rule)[1].name, "renamed");
    EXPECT_TRUE(m_db.deleteAResLibInf(rule, "first"));
    EXPECT_EQ(m_db.getAllResLibInfosByASiteId(rule).size(), 1u);
}

TEST_F(DM_DBTest, OneForumIsActiveAtATime)
{
    std::vector<std::string> names;
    EXPECT_EQ(m_db.getSiteList(names), 0);
    gw::model::Forum forum { .name = "A", .replyPage = "reply", .kind = "pw", .isCurrent = true, .keyCode = "k" };
    EXPECT_TRUE(m_db.addBBs(forum));
    forum.name = "B";
    forum.kind = "dz";
    EXPECT_TRUE(m_db.addBBs(forum));
    EXPECT_EQ(m_db.getSiteList(names), 1);
    EXPECT_EQ(names, (std::vector<std::string> { "A", "B" }));
    const int a = std::stoi(m_db.getBBsId("A"));
    const int b = m_db.getAvalidSite();
    EXPECT_EQ(m_db.getBBsName(b), "B");

    gw::model::Forum edited = m_db.getBbsConfig("A", false);
    EXPECT_EQ(edited.replyPage, ""); // never stored by addBBs
    edited.isCurrent = false;
    edited.replyPage = "r.php";
    EXPECT_TRUE(m_db.editBbsConfig(edited));
    EXPECT_EQ(m_db.getAvalidSite(), b);
    gw::model::Forum full;
    EXPECT_EQ(m_db.getSiteInfo("A", full), a);
    EXPECT_EQ(full.replyPage, "r.php");
    EXPECT_EQ(m_db.getBbsConfig(std::to_string(a), true).replyPage, "");

    edited.isCurrent = true;
    m_db.editBbsConfig(edited);
    EXPECT_EQ(m_db.getAvalidSite(), a);
    EXPECT_EQ(m_db.initSiteList()[1], (std::array<std::string, 3> { "B", "未使用", "dz" }));
    EXPECT_TRUE(m_db.isSiteRepeat("B", true));
    EXPECT_TRUE(m_db.isSiteRepeat("dz", false));
    EXPECT_FALSE(m_db.isSiteRepeat("none", true));
}

TEST_F(DM_DBTest, DeletingAForumLeavesNothingPointingAtIt)
{
    ASSERT_TRUE(m_db.addBBs({ .name = "F" }));
    ASSERT_TRUE(m_db.addBBs({ .name = "Other" }));
    const int f = std::stoi(m_db.getBBsId("F"));
    const int other = std::stoi(m_db.getBBsId("Other"));
    NameValueList users;
    users.append("alice", "pw1");
    users.append("bob", "pw2");
    ASSERT_TRUE(m_db.saveUserList(f, users));
    ASSERT_TRUE(m_db.saveUserList(other, users));
    const int alice = std::stoi(m_db.getAUserBasicINfo("alice", false, f).value("ID"));
    m_db.saveUserElement(alice, "qq", "123");
    ASSERT_TRUE(m_db.updateBBsForumList(f, "Board", "7"));
    ASSERT_TRUE(m_db.updateBBsElement(f, "username", 2, 0, "{username}"));

    EXPECT_FALSE(m_db.deleteSite("no such forum"));
    EXPECT_TRUE(m_db.deleteSite("F"));
    Database& raw = m_db.database();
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
    EXPECT_EQ(m_db.getUserNameList(other), (std::vector<std::string> { "bob", "alice" }));
}

TEST_F(DM_DBTest, BoardsAndFormFields)
{
    ASSERT_TRUE(m_db.addBBs({ .name = "F" }));
    const int f = std::stoi(m_db.getBBsId("F"));
    NameValueList boards;
    boards.append("2", "新闻");
    boards.append("10", "图片");
    ASSERT_TRUE(m_db.saveForumList(f, boards));
    EXPECT_EQ(m_db.getForumList(f), (std::vector<std::string> { "新闻", "图片" }));
    EXPECT_EQ(m_db.getForumName(10, f), "图片");
    EXPECT_EQ(m_db.getForumId("新闻", f), "2");
    EXPECT_EQ(m_db.getForumId("none", f), "0");
    EXPECT_EQ(m_db.getForumListInfo(f).value("图片"), "10");
    EXPECT_TRUE(m_db.updateBBsForumList(f, "Photos", "10"));
    EXPECT_EQ(m_db.getForumListAndId(f).value("10"), "Photos");
    m_db.deleteAForumId(f, "Photos");
    EXPECT_EQ(m_db.getForumList(f).size(), 1u);

    EXPECT_TRUE(m_db.updateBBsElement(f, "username", 2, 0, "{username}"));
    EXPECT_TRUE(m_db.updateBBsElement(f, "subject", 2, 2, "{ttitle}"));
    EXPECT_TRUE(m_db.updateBBsElement(f, "subject", 0, 2, "fixed"));
    EXPECT_EQ(m_db.getBbsLogonElementByarray(f), (gw::model::LoginFields { { "username", "{username}", "2" } }));
    const auto post = m_db.getBBspostValueByArray(f);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].value, "fixed");
    EXPECT_EQ(m_db.getBBsCurrentConfElement("subject", 2, f), "fixed");
    EXPECT_EQ(m_db.getBbsPostValueList(f), (std::vector<std::string> { "subject" }));
    m_db.deleteBbsElement(f, 2, "subject");
    EXPECT_TRUE(m_db.getBBspostValueByArray(f).empty());
    EXPECT_TRUE(m_db.deleteABbsElements(f));
    EXPECT_TRUE(m_db.getBbsLogonElementByarray(f).empty());
    EXPECT_FALSE(m_db.elementInfoCap("hidden").empty());
    EXPECT_EQ(m_db.elementInfoCap("nothing"), "");
}

TEST_F(DM_DBTest, AccountsKeepTheirCustomValuesWhenListedAgain)
{
    ASSERT_TRUE(m_db.addBBs({ .name = "F" }));
    const int f = std::stoi(m_db.getBBsId("F"));
    NameValueList users;
    users.append("alice", "old");
    users.append("bob", "pw=2");
    ASSERT_TRUE(m_db.saveUserList(f, users));
    const int alice = std::stoi(m_db.getAUserBasicINfo("alice", false, f).value("ID"));
    const int bob = std::stoi(m_db.getAUserBasicINfo("bob", false, f).value("ID"));
    m_db.saveUserElement(alice, "qq", "1");
    m_db.saveUserElement(alice, "qq", "2");
    m_db.saveUserElement(bob, "email", "b@x");
    m_db.updateUserCookies("alice", "sid=1", f);

    NameValueList again;
    again.append("alice", "new");
    again.append("carol", "c");
    ASSERT_TRUE(m_db.saveUserList(f, again));
    gw::model::Accounts accounts;
    m_db.getUserInfos(f, accounts);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].userName, "alice");
    EXPECT_EQ(accounts[0].password, "new");
    EXPECT_EQ(accounts[0].cookies, "");
    EXPECT_EQ(m_db.getUserElementInfoByarray(accounts[0].id), (gw::model::AccountValues { { "qq", "2" } }));
    EXPECT_TRUE(m_db.getUserElementInfoByarray(bob).empty());
    EXPECT_EQ(m_db.getUserElement(), (std::vector<std::string> { "qq" }));

    const auto none = m_db.getAUserBasicINfo("nobody", false, f);
    EXPECT_EQ(none.value("ID"), "0");
    EXPECT_EQ(none.value("BBSIN"), "0");
    EXPECT_EQ(none.value("UserName"), "");

    gw::model::Accounts untouched { { .userName = "keep" } };
    m_db.getUserInfos(999, untouched);
    EXPECT_EQ(untouched[0].userName, "keep");
    m_db.getAUserInfo(f, "carol", untouched);
    EXPECT_EQ(untouched[0].password, "c");

    EXPECT_TRUE(m_db.editUser(0, f, "d", "dave"));
    const int dave = std::stoi(m_db.getAUserBasicINfo("dave", false, f).value("ID"));
    EXPECT_TRUE(m_db.editUser(dave, f, "d2", "dave"));
    EXPECT_EQ(m_db.getUserNameAndPasswordList(f).value("dave"), "d2");
    m_db.deleteUser("dave", std::to_string(f));
    EXPECT_EQ(m_db.initUserList(f).size(), 2u);
}

TEST_F(DM_DBTest, StoredPasswordsAreNeverInTheClear)
{
    ASSERT_TRUE(m_db.addBBs({ .name = "F", .proxyPassword = "proxy-secret-1" }));
    const int f = std::stoi(m_db.getBBsId("F"));
    NameValueList users;
    users.append("alice", "account-secret-2");
    ASSERT_TRUE(m_db.saveUserList(f, users));
    gw::model::Rule rule;
    rule.title = "r";
    rule.ftpPassword = "ftp-secret-3";
    rule.id = m_db.saveBaseInfo(rule);
    m_db.savedetailInfo(rule);

    // Older plain data is accepted and protected on the next write.
    m_db.database().exec("UPDATE UserList SET PassWd = 'legacy-secret-4'");
    EXPECT_EQ(m_db.getUserNameAndPasswordList(f).value("alice"), "legacy-secret-4");
    EXPECT_EQ(m_db.getBbsConfig("F", false).proxyPassword, "proxy-secret-1");
    EXPECT_EQ(m_db.getTSiteInfo("r", false).ftpPassword, "ftp-secret-3");
    EXPECT_TRUE(
        m_db.editUser(std::stoi(m_db.getAUserBasicINfo("alice", false, f).value("ID")), f, "legacy-secret-4", "alice"));
    // A login's cookies open the account as its password does.
    m_db.updateUserCookies("alice", "auth=session-secret-5\r\n", f);
    gw::model::Accounts accounts;
    m_db.getUserInfos(f, accounts);
    EXPECT_EQ(accounts.at(0).cookies, "auth=session-secret-5\r\n");

    std::string bytes;
    if (m_db.database().isServer()) {
        for (const char* query : { "SELECT ProxyPassword FROM SiteList", "SELECT FtpPassword FROM SiteList",
                                   "SELECT PassWd || Cookies FROM UserList" }) {
            gw::store::Statement values(m_db.database(), query);
            while (values.step())
                bytes += values.text(0);
        }
    } else {
        m_db.database().exec("VACUUM");
        m_db.database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        bytes = TempHome::readBytes(Home::databasePath()) + TempHome::readBytes(Home::databasePath().string() + "-wal");
    }
    for (const char* secret :
         { "proxy-secret-1", "account-secret-2", "ftp-secret-3", "legacy-secret-4", "session-secret-5" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

} // namespace
