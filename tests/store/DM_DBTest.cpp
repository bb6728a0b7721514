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
        rule.id = db.SaveBaseInfo(rule);
        db.SavedetailInfo(rule);
        return rule.id;
    }

    TempHome home;
    std::filesystem::path homePath = Home::ensure();
    TDM_DB db;
};

TEST_F(DM_DBTest, CategoriesRefuseDuplicateNamesAndDeleteTheirRules)
{
    EXPECT_TRUE(db.AddaType("新闻"));
    EXPECT_FALSE(db.AddaType("新闻"));
    EXPECT_TRUE(db.AddaType("体育"));
    EXPECT_FALSE(db.EditType("体育", "新闻"));
    EXPECT_TRUE(db.EditType("时事", "新闻"));
    EXPECT_EQ(db.GetSiteType(), (std::vector<std::string> { "时事", "体育" }));
    EXPECT_EQ(db.GetSiteTypeID("none"), "0");
    const int news = std::stoi(db.GetSiteTypeID("时事"));
    const int sport = std::stoi(db.GetSiteTypeID("体育"));
    EXPECT_EQ(db.GetSiteName(sport), "体育");

    const int a = saveRule("a", news);
    saveRule("b", sport);
    saveRule("orphan", 999);
    db.SaveResLibInf(gw::model::ProcessingItem { .name = "item", .ruleId = a });
    TDM_history history;
    history.AddHistory(a, "http://x/1", false, "body", "t");
    history.AddAttachHistory("u", "d", "f", "", "", "n", "p", a);

    EXPECT_EQ(db.GetSiteListByValue("时事"), (std::vector<std::string> { "a" }));
    const auto resources = db.ResourceList();
    EXPECT_EQ(resources.value("a"), "时事");
    EXPECT_EQ(resources.value("orphan"), "需重设");
    NameValueList orphans;
    EXPECT_TRUE(db.GetNullSiteType(orphans));
    EXPECT_EQ(orphans.text(), "orphan=999\r\n");

    EXPECT_TRUE(db.DeleteAType("时事"));
    EXPECT_EQ(db.ResListF(), (std::vector<std::string> { "b", "orphan" }));
    EXPECT_TRUE(db.GetAllResLibInfosByASiteID(a).empty());
    EXPECT_FALSE(history.HistoryExists("http://x/1"));
    EXPECT_EQ(history.GetNextDownload().id, 0);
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

    rule.id = db.SaveBaseInfo(rule);
    EXPECT_GT(rule.id, 0);
    EXPECT_TRUE(db.SavedetailInfo(rule));
    EXPECT_EQ(db.GetTSiteInfo(std::to_string(rule.id), true), rule);
    EXPECT_EQ(db.GetTSiteInfo(rule.title, false), rule);
    EXPECT_TRUE(db.SiteExists(rule.title));
    EXPECT_EQ(db.GetResNameOrID(rule.title, false), std::to_string(rule.id));
    EXPECT_EQ(db.GetResNameOrID(std::to_string(rule.id), true), rule.title);
    EXPECT_EQ(db.GetSiteSurl(rule.id), rule.listUrl);

    // Saving again with the identity updates the same row.
    rule.listUrl = "http://changed/";
    EXPECT_EQ(db.SaveBaseInfo(rule), rule.id);
    EXPECT_EQ(db.ResListF().size(), 1u);
    EXPECT_EQ(db.GetTSiteInfo(std::to_string(rule.id), true).listUrl, "http://changed/");

    const gw::model::Rule missing = db.GetTSiteInfo("no such rule", false);
    EXPECT_EQ(missing.id, 0);
    EXPECT_EQ(missing.title, "");
    EXPECT_EQ(db.GetResNameOrID("no such rule", false), "0");
    EXPECT_TRUE(db.DeleteASite("no such rule", false));
    EXPECT_TRUE(db.DeleteASite(rule.title, false));
    EXPECT_FALSE(db.SiteExists(rule.title));
}

TEST_F(DM_DBTest, ItemsAreSavedByIdentityOrByNameInTableOrder)
{
    const int rule = saveRule("r");
    EXPECT_TRUE(db.SaveResLibInf({ .name = "first", .start = "a", .ruleId = rule }));
    EXPECT_TRUE(db.SaveResLibInf({ .name = "second", .action = 3, .ruleId = rule, .fieldName = "v" }));
    EXPECT_TRUE(db.SaveResLibInf({ .name = "first", .start = "b", .ruleId = rule }));
    auto items = db.GetAllResLibInfosByASiteID(rule);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "first");
    EXPECT_EQ(items[0].start, "b");
    EXPECT_EQ(items[1].fieldName, "v");

    items[1].name = "renamed";
    EXPECT_TRUE(db.SaveResLibInf(items[1]));
    EXPECT_EQ(db.GetAllResLibInfosByASiteID(rule)[1].name, "renamed");
    EXPECT_TRUE(db.DeleteAResLibInf(rule, "first"));
    EXPECT_EQ(db.GetAllResLibInfosByASiteID(rule).size(), 1u);
}

TEST_F(DM_DBTest, OneForumIsActiveAtATime)
{
    std::vector<std::string> names;
    EXPECT_EQ(db.GetSiteList(names), 0);
    gw::model::Forum forum { .name = "A", .replyPage = "reply", .kind = "pw", .isCurrent = true, .keyCode = "k" };
    EXPECT_TRUE(db.AddBBs(forum));
    forum.name = "B";
    forum.kind = "dz";
    EXPECT_TRUE(db.AddBBs(forum));
    EXPECT_EQ(db.GetSiteList(names), 1);
    EXPECT_EQ(names, (std::vector<std::string> { "A", "B" }));
    const int a = std::stoi(db.GetBBsID("A"));
    const int b = db.GetAvalidSite();
    EXPECT_EQ(db.GetBBsName(b), "B");

    gw::model::Forum edited = db.GetBBSConfig("A", false);
    EXPECT_EQ(edited.replyPage, ""); // never stored by AddBBs
    edited.isCurrent = false;
    edited.replyPage = "r.php";
    EXPECT_TRUE(db.EditBBSConfig(edited));
    EXPECT_EQ(db.GetAvalidSite(), b);
    gw::model::Forum full;
    EXPECT_EQ(db.GetSiteInfo("A", full), a);
    EXPECT_EQ(full.replyPage, "r.php");
    EXPECT_EQ(db.GetBBSConfig(std::to_string(a), true).replyPage, "");

    edited.isCurrent = true;
    db.EditBBSConfig(edited);
    EXPECT_EQ(db.GetAvalidSite(), a);
    EXPECT_EQ(db.InitSiteList()[1], (std::array<std::string, 3> { "B", "未使用", "dz" }));
    EXPECT_TRUE(db.IsSiteRepeat("B", true));
    EXPECT_TRUE(db.IsSiteRepeat("dz", false));
    EXPECT_FALSE(db.IsSiteRepeat("none", true));
}

TEST_F(DM_DBTest, DeletingAForumLeavesNothingPointingAtIt)
{
    ASSERT_TRUE(db.AddBBs({ .name = "F" }));
    ASSERT_TRUE(db.AddBBs({ .name = "Other" }));
    const int f = std::stoi(db.GetBBsID("F"));
    const int other = std::stoi(db.GetBBsID("Other"));
    NameValueList users;
    users.append("alice", "pw1");
    users.append("bob", "pw2");
    ASSERT_TRUE(db.SaveUserList(f, users));
    ASSERT_TRUE(db.SaveUserList(other, users));
    const int alice = std::stoi(db.GetAUserBasicINfo("alice", false, f).value("ID"));
    db.SaveUserElement(alice, "qq", "123");
    ASSERT_TRUE(db.UpdateBBsForumList(f, "Board", "7"));
    ASSERT_TRUE(db.UpdateBBsElement(f, "username", 2, 0, "{username}"));

    EXPECT_FALSE(db.DeleteSite("no such forum"));
    EXPECT_TRUE(db.DeleteSite("F"));
    Database& raw = db.database();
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
    EXPECT_EQ(db.GetUserNameList(other), (std::vector<std::string> { "bob", "alice" }));
}

TEST_F(DM_DBTest, BoardsAndFormFields)
{
    ASSERT_TRUE(db.AddBBs({ .name = "F" }));
    const int f = std::stoi(db.GetBBsID("F"));
    NameValueList boards;
    boards.append("2", "新闻");
    boards.append("10", "图片");
    ASSERT_TRUE(db.SaveForumList(f, boards));
    EXPECT_EQ(db.GetForumList(f), (std::vector<std::string> { "新闻", "图片" }));
    EXPECT_EQ(db.GetForumName(10, f), "图片");
    EXPECT_EQ(db.GetForumID("新闻", f), "2");
    EXPECT_EQ(db.GetForumID("none", f), "0");
    EXPECT_EQ(db.GetForumListInfo(f).value("图片"), "10");
    EXPECT_TRUE(db.UpdateBBsForumList(f, "Photos", "10"));
    EXPECT_EQ(db.GetForumListAndID(f).value("10"), "Photos");
    db.DeleteAForumID(f, "Photos");
    EXPECT_EQ(db.GetForumList(f).size(), 1u);

    EXPECT_TRUE(db.UpdateBBsElement(f, "username", 2, 0, "{username}"));
    EXPECT_TRUE(db.UpdateBBsElement(f, "subject", 2, 2, "{ttitle}"));
    EXPECT_TRUE(db.UpdateBBsElement(f, "subject", 0, 2, "fixed"));
    EXPECT_EQ(db.GetBBSLogonElementByarray(f), (gw::model::LoginFields { { "username", "{username}", "2" } }));
    const auto post = db.GetBBspostValueByArray(f);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].value, "fixed");
    EXPECT_EQ(db.GetBBsCurrentConfElement("subject", 2, f), "fixed");
    EXPECT_EQ(db.GetBBSPostValueList(f), (std::vector<std::string> { "subject" }));
    db.DeleteBbsElement(f, 2, "subject");
    EXPECT_TRUE(db.GetBBspostValueByArray(f).empty());
    EXPECT_TRUE(db.DeleteABbsElements(f));
    EXPECT_TRUE(db.GetBBSLogonElementByarray(f).empty());
    EXPECT_FALSE(db.ElementInfoCap("hidden").empty());
    EXPECT_EQ(db.ElementInfoCap("nothing"), "");
}

TEST_F(DM_DBTest, AccountsKeepTheirCustomValuesWhenListedAgain)
{
    ASSERT_TRUE(db.AddBBs({ .name = "F" }));
    const int f = std::stoi(db.GetBBsID("F"));
    NameValueList users;
    users.append("alice", "old");
    users.append("bob", "pw=2");
    ASSERT_TRUE(db.SaveUserList(f, users));
    const int alice = std::stoi(db.GetAUserBasicINfo("alice", false, f).value("ID"));
    const int bob = std::stoi(db.GetAUserBasicINfo("bob", false, f).value("ID"));
    db.SaveUserElement(alice, "qq", "1");
    db.SaveUserElement(alice, "qq", "2");
    db.SaveUserElement(bob, "email", "b@x");
    db.UpdateUserCookies("alice", "sid=1", f);

    NameValueList again;
    again.append("alice", "new");
    again.append("carol", "c");
    ASSERT_TRUE(db.SaveUserList(f, again));
    gw::model::Accounts accounts;
    db.GetUserInfos(f, accounts);
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].userName, "alice");
    EXPECT_EQ(accounts[0].password, "new");
    EXPECT_EQ(accounts[0].cookies, "");
    EXPECT_EQ(db.GetUserElementInfoByarray(accounts[0].id), (gw::model::AccountValues { { "qq", "2" } }));
    EXPECT_TRUE(db.GetUserElementInfoByarray(bob).empty());
    EXPECT_EQ(db.GetUserElement(), (std::vector<std::string> { "qq" }));

    const auto none = db.GetAUserBasicINfo("nobody", false, f);
    EXPECT_EQ(none.value("ID"), "0");
    EXPECT_EQ(none.value("BBSIN"), "0");
    EXPECT_EQ(none.value("UserName"), "");

    gw::model::Accounts untouched { { .userName = "keep" } };
    db.GetUserInfos(999, untouched);
    EXPECT_EQ(untouched[0].userName, "keep");
    db.GetAUserInfo(f, "carol", untouched);
    EXPECT_EQ(untouched[0].password, "c");

    EXPECT_TRUE(db.EditUser(0, f, "d", "dave"));
    const int dave = std::stoi(db.GetAUserBasicINfo("dave", false, f).value("ID"));
    EXPECT_TRUE(db.EditUser(dave, f, "d2", "dave"));
    EXPECT_EQ(db.GetUserNameAndPasswordList(f).value("dave"), "d2");
    db.DeleteUser("dave", std::to_string(f));
    EXPECT_EQ(db.InitUserList(f).size(), 2u);
}

TEST_F(DM_DBTest, StoredPasswordsAreNeverInTheClear)
{
    ASSERT_TRUE(db.AddBBs({ .name = "F", .proxyPassword = "proxy-secret-1" }));
    const int f = std::stoi(db.GetBBsID("F"));
    NameValueList users;
    users.append("alice", "account-secret-2");
    ASSERT_TRUE(db.SaveUserList(f, users));
    gw::model::Rule rule;
    rule.title = "r";
    rule.ftpPassword = "ftp-secret-3";
    rule.id = db.SaveBaseInfo(rule);
    db.SavedetailInfo(rule);

    // Older plain data is accepted and protected on the next write.
    db.database().exec("UPDATE UserList SET PassWd = 'legacy-secret-4'");
    EXPECT_EQ(db.GetUserNameAndPasswordList(f).value("alice"), "legacy-secret-4");
    EXPECT_EQ(db.GetBBSConfig("F", false).proxyPassword, "proxy-secret-1");
    EXPECT_EQ(db.GetTSiteInfo("r", false).ftpPassword, "ftp-secret-3");
    EXPECT_TRUE(
        db.EditUser(std::stoi(db.GetAUserBasicINfo("alice", false, f).value("ID")), f, "legacy-secret-4", "alice"));
    // A login's cookies open the account as its password does.
    db.UpdateUserCookies("alice", "auth=session-secret-5\r\n", f);
    gw::model::Accounts accounts;
    db.GetUserInfos(f, accounts);
    EXPECT_EQ(accounts.at(0).cookies, "auth=session-secret-5\r\n");

    std::string bytes;
    if (db.database().isServer()) {
        for (const char* query : { "SELECT ProxyPassword FROM SiteList", "SELECT FtpPassword FROM SiteList",
                                   "SELECT PassWd || Cookies FROM UserList" }) {
            gw::store::Statement values(db.database(), query);
            while (values.step())
                bytes += values.text(0);
        }
    } else {
        db.database().exec("VACUUM");
        db.database().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        bytes = TempHome::readBytes(Home::databasePath()) + TempHome::readBytes(Home::databasePath().string() + "-wal");
    }
    for (const char* secret :
         { "proxy-secret-1", "account-secret-2", "ftp-secret-3", "legacy-secret-4", "session-secret-5" })
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
}

} // namespace
