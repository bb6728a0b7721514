#include "../store/TempHome.h"
#include "DemoSites.h"
#include "core/forum/AccountLogin.h"
#include "core/forum/Target.h"
#include "core/forum/WebForms.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

#include <set>

using namespace gw::forum;

namespace {

class ForumLogin : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture.start();
        gw::model::Forum config { .name = "演示论坛",
                                  .url = m_fixture.url("/forum"),
                                  .loginPage = "login.php",
                                  .postPage = "post.php?fid={FID}",
                                  .charset = "自动识别",
                                  .loginMarkers = "登录成功" };
        ASSERT_TRUE(m_forums.add(config));
        m_forum = m_forums.findByName("演示论坛").value_or(gw::model::Forum {});
        m_forumId = m_forum.id;
        gw::text::NameValueList accounts;
        accounts.append("alice", "pw-alice");
        accounts.append("bob", "pw-bob");
        accounts.append("mallory", "guess");
        m_accounts.saveAll(m_forumId, accounts);
        m_forums.saveField(m_forumId, 0, "Form-loginform", 1, "");
        m_forums.saveField(m_forumId, 0, "formhash", 1, "");
        m_forums.saveField(m_forumId, 0, "username", 2, "{username}");
        m_forums.saveField(m_forumId, 0, "password", 2, "{password}");
        m_forums.saveField(m_forumId, 0, "cookietime", 1, "");
        m_forums.saveField(m_forumId, 0, "empty", 1, "");
    }

    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer m_fixture;
    gw::demo::DemoForum m_demo { m_fixture };
    gw::store::Database m_db;
    gw::store::ForumStore m_forums { m_db };
    gw::store::AccountStore m_accounts { m_db };
    gw::model::Forum m_forum;
    int m_forumId = 0;
};

TEST_F(ForumLogin, LogsAccountsInAndStoresTheirCookies)
{
    std::vector<std::string> results;
    LoginObserver observer;
    observer.result = [&](const std::string&, bool, const std::string& text) { results.push_back(text); };
    const auto summary = loginAccounts(m_db, m_forum, { "alice", "mallory" }, LoginVariant::Collector, observer);
    // A failure says which account and the forum's own words, and leads the summary.
    EXPECT_EQ(results, (std::vector<std::string> { "用户：alice 登录成功！", "用户：mallory 登录失败！密码错误" }));
    EXPECT_EQ(summary.succeeded, 1);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.text.find("用户：mallory 登录失败！密码错误\r\n"), 0u) << summary.text;
    EXPECT_EQ(summary.text.find("如无其他问题"), std::string::npos);
    EXPECT_NE(summary.text.find("登录成功数：1\r\n登录失败数：1"), std::string::npos);

    const auto logins = m_demo.logins();
    ASSERT_EQ(logins.size(), 2u);
    // The login page's cookie goes with the login; the body ends with "&"; empty fields stay out.
    EXPECT_EQ(logins[0].cookie, "sid=login1");
    EXPECT_EQ(logins[0].target, "/forum/login.php?action=login");
    EXPECT_EQ(logins[0].body, "formhash=fh123&username=alice&password=pw-alice&cookietime=3600&");
    EXPECT_EQ(logins[0].contentType, "application/x-www-form-urlencoded");

    gw::model::Accounts accounts;
    accounts = gw::store::AccountStore(m_db).of(m_forumId);
    EXPECT_EQ(accounts[0].cookies, "sid=login1\r\nauth=alice\r\n");
    EXPECT_EQ(accounts[2].cookies, ""); // a failed login keeps what was stored
}

TEST_F(ForumLogin, TheEditorLogsInAtTheSameAddressAsTheCollector)
{
    // The forum's address has no trailing slash: joined to the login page it named no page.
    const auto summary = loginAccounts(m_db, m_forum, { "alice" }, LoginVariant::Editor, {});
    EXPECT_EQ(summary.succeeded, 1);
    ASSERT_EQ(m_demo.logins().size(), 1u);
    EXPECT_EQ(m_demo.logins()[0].target, "/forum/login.php?action=login");
    EXPECT_EQ(loginPageAddress(m_forum), m_fixture.url("/forum/login.php"));
}

TEST_F(ForumLogin, NoAnswerIsAFailureAndPluginForumsNeedNoLogin)
{
    gw::model::Forum dead = m_forum;
    dead.url = gw::demo::refusedUrl();
    const auto summary = loginAccounts(m_db, dead, { "alice" }, LoginVariant::Editor, {});
    EXPECT_EQ(summary.failed, 1);

    gw::model::Forum plugin = m_forum;
    plugin.usesPlugin = true;
    EXPECT_TRUE(loginAccounts(m_db, plugin, { "alice" }, LoginVariant::Collector, {}).refused);

    gw::model::Forum noMarkers = m_forum;
    noMarkers.loginMarkers.clear();
    EXPECT_EQ(loginAccounts(m_db, noMarkers, { "bob" }, LoginVariant::Editor, {}).text,
              "\r\n插件中未设置成功验证字符。");
}

TEST_F(ForumLogin, SiteObjectsFillThePostFormWithTheAccountsCookies)
{
    loginAccounts(m_db, m_forum, { "alice", "bob" }, LoginVariant::Collector, {});
    gw::model::Accounts accounts;
    accounts = gw::store::AccountStore(m_db).of(m_forumId);
    accounts.pop_back(); // mallory never logged in

    // Accounts take turns: the one that rested longest posts next.
    std::vector<std::string> picked;
    const auto pool = std::make_shared<AccountPool>(m_forum, accounts);
    gw::store::Database db;
    const gw::model::FormFields configured = { { 0, "Form-postform", "", 2, gw::model::VarPageDefault },
                                               { 0, "verify", "{parsdefault}", 2, gw::model::VarPageDefault },
                                               { 0, "subject", "{ttitle}", 2, gw::model::VarToken },
                                               { 0, "fid", "{fid}", 2, gw::model::VarToken },
                                               { 0, "who", "{username}", 2, gw::model::VarToken } };
    FormTarget site(m_forum, configured, pool, db);
    for (int i = 0; i < 4; ++i) {
        std::string reason;
        auto account = pool->acquire(db, {}, {}, reason);
        ASSERT_TRUE(account) << reason;
        std::string postPageUrl;
        Preparation failure;
        const auto fields = site.fillPostForm("7", *account, postPageUrl, failure);
        pool->release(account->userName, AccountPool::Outcome::Other);
        ASSERT_TRUE(fields) << failure.reason;
        picked.push_back(account->userName);
        EXPECT_EQ(postPageUrl, m_fixture.url("/forum/post.php?fid=7"));
        EXPECT_EQ((*fields)[0].value, "post.php?action=new&fid=7");
        EXPECT_EQ((*fields)[1].value, "v-" + account->userName);
        EXPECT_EQ((*fields)[2].value, "{ttitle}");
        EXPECT_EQ((*fields)[3].value, "7");
        EXPECT_EQ((*fields)[4].value, account->userName);
        EXPECT_EQ(site.forum().charset, "utf-8");
        // The jar of the page fetch (with what the page set), then the stored cookies once more.
        const std::string stored = "sid=login1\r\nauth=" + account->userName + "\r\n";
        EXPECT_EQ(account->cookies, stored + "lastvisit=1\r\n" + stored);
    }
    EXPECT_EQ(picked, (std::vector<std::string> { "alice", "bob", "alice", "bob" }));
    EXPECT_EQ(m_demo.postPages().front().cookie.find("sid=login1; auth="), 0u);

    const std::string code = createKeyCode();
    EXPECT_EQ(code.size(), 30u);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_NE(code, createKeyCode());
}

TEST(DemoPlugin, AnswersOnlyWithTheKeyCodeDigest)
{
    gw::demo::FixtureServer fixture;
    gw::demo::DemoPlugin plugin(fixture);
    fixture.start();
    const std::string digest = gw::demo::DemoPlugin::digest(gw::demo::DemoPlugin::kKeyCode);
    ASSERT_EQ(digest.size(), 32u);
    EXPECT_EQ(fetchPage(fixture.url("/plugin.php?action=charset&keycode=" + digest), "", {}, true).page, "utf-8");
    EXPECT_EQ(fetchPage(fixture.url("/plugin.php?action=boardlist&keycode=bad"), "", {}, true).page, "keycode error");
}

TEST_F(ForumLogin, FetchPageReturnsTheJarThenThePassedCookies)
{
    const auto fetched = fetchPage(m_fixture.url("/forum/post.php?fid=1"), "auth=bob\r\n", {}, true);
    EXPECT_TRUE(fetched.ok);
    EXPECT_EQ(fetched.cookies, "auth=bob\r\nlastvisit=1\r\nauth=bob\r\n");
}

// A rule that logs in with the browser takes what the user's Firefox keeps for the site: a
// site-wide cookie, the host's own, not another host's or an expired one; read while Firefox
// holds its store (a copy is read).
TEST(BrowserCookies, FirefoxsCookiesForTheHost)
{
    const auto home = std::filesystem::temp_directory_path() / ("gw_firefox_" + std::to_string(::getpid()));
    const auto profile = home / ".mozilla" / "firefox" / "ab12.default-release";
    std::filesystem::create_directories(profile);
    {
        gw::store::Database store(profile / "cookies.sqlite", true);
        store.exec("CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, value TEXT, host TEXT, "
                   "path TEXT, expiry INTEGER)");
        const std::string later = std::to_string(std::time(nullptr) + 3600);
        store.exec("INSERT INTO moz_cookies (name, value, host, path, expiry) VALUES "
                   "('sid', 'abc', '.example.com', '/', "
                   + later
                   + "), "
                     "('pref', 'zh', 'www.example.com', '/', "
                   + later
                   + "000), "
                     "('other', 'x', 'bbs.example.com', '/', "
                   + later
                   + "), "
                     "('old', 'y', '.example.com', '/', 1000), "
                     "('far', 'z', '.example.org', '/', "
                   + later + ")");
    }
    const char* before = std::getenv("HOME");
    const std::string saved = before ? before : "";
    ::setenv("HOME", home.c_str(), 1);
    std::string cookies;
    EXPECT_TRUE(browserCookies("http://WWW.example.com/list.html?page=2", cookies));
    EXPECT_EQ(cookies, "sid=abc\r\npref=zh\r\n");
    EXPECT_FALSE(browserCookies("http://nowhere.net/", cookies));
    EXPECT_EQ(cookies, "");
    ::setenv("HOME", saved.c_str(), 1);
    std::filesystem::remove_all(home);
}

} // namespace
