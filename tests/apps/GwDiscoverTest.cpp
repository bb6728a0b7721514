// gw discover against the recorded pages of real forums: a forum described from its own forms
// posts as the preset does.
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "GwRunner.h"
#include "RecordedForum.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

using gw::test::RecordedForum;
using gwtest::gw;

// The first three fields set up the recorded forum, and preset names the JSON file whose field
// list is the expected answer.
struct DiscoverCase
{
    const char* recording;
    const char* charset;
    RecordedForum::Kind kind;
    const char* preset;
};

// GoogleTest uses this to name the case in its messages; otherwise it would print the struct's raw
// bytes.
std::ostream& operator<<(std::ostream& out, const DiscoverCase& c)
{
    return out << c.recording;
}

class GwDiscover : public testing::TestWithParam<DiscoverCase>
{
protected:
    TempHome m_home;
    gw::demo::FixtureServer m_fixture;
    RecordedForum m_forum { m_fixture, GetParam().kind, GetParam().recording, GetParam().charset };
};

// Name -> (value kind, value) of one form kind of a forum document.
std::map<std::string, std::pair<int, std::string>> fieldsOf(const nlohmann::json& document, int type)
{
    // Keyed by name within one type, so when a name occurs twice the later entry wins.
    std::map<std::string, std::pair<int, std::string>> fields;
    for (const auto& field : document["fields"]) {
        if (field["Type"] == type)
            fields[field["Name"]] = { field["VARType"], field["TPVAR"] };
    }
    return fields;
}

TEST_P(GwDiscover, AForumDescribedFromItsOwnFormsPosts)
{
    m_fixture.start();
    std::ifstream in(std::string(GW_PRESETS_DIR) + "/" + GetParam().preset);
    nlohmann::json preset = nlohmann::json::parse(in);
    nlohmann::json bare = preset;
    bare["forum"]["BBSUrl"] = m_fixture.url("/");
    bare["forum"]["BBSNAME"] = "发现的论坛";
    bare["fields"] = nlohmann::json::array(); // nothing known of its forms
    bare["boards"] = nlohmann::json::array({ { { "Fid", 3 }, { "FCaption", "采集测试" } } });
    ASSERT_EQ(gw({ "forum", "save", "-" }, bare.dump()).status, 0);

    const auto login = gw({ "discover", "login", "发现的论坛", "--save" });
    ASSERT_EQ(login.status, 0) << login.err;
    std::string lower = login.out;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(lower.find("charset utf-8"), std::string::npos) << login.out; // detected from the page
    const auto post = gw({ "discover", "post", "发现的论坛", "--fid", "3", "--user", "gwposter1", "--save" });
    ASSERT_EQ(post.status, 0) << post.err << post.out;

    // What was found matches what the preset says where it matters.
    const auto found = nlohmann::json::parse(gw({ "forum", "show", "发现的论坛" }).out);
    for (int type : { 0, 2 }) {
        const auto expected = fieldsOf(preset, type);
        const auto discovered = fieldsOf(found, type);
        for (const auto& [name, kindAndValue] : expected) {
            if (kindAndValue.first == 0 || name.starts_with("Form-"))
                continue; // constants are the user's choice; the form is known by its fields
            ASSERT_TRUE(discovered.contains(name)) << name << "\n" << (type ? post.out : login.out);
            EXPECT_EQ(discovered.at(name), kindAndValue) << name;
        }
    }

    // Only what a browser sends: no unchecked box turns BBCode off or hides replies, nothing disabled.
    const auto stored = fieldsOf(found, 2);
    for (const char* unsent : { "bbcodeoff", "hiddenreplies", "ordertype", "smileyoff", "imgcontent", "htmlon" })
        EXPECT_FALSE(stored.contains(unsent)) << unsent;

    // And it works: the accounts log in and a post goes through.
    const auto loggedIn = gw({ "login", "发现的论坛" });
    EXPECT_EQ(loggedIn.status, 0) << loggedIn.out;
    const auto posted
        = gw({ "post", "发现的论坛", "采集测试", "--title", "发现的标题", "--content", "-" }, "发现的正文");
    EXPECT_EQ(posted.status, 0) << posted.out << posted.err;
    ASSERT_EQ(m_forum.posts().size(), 1u);
    EXPECT_EQ(m_forum.posts()[0].subject, "发现的标题");

    // Nothing to store is said, not reported as success.
    EXPECT_EQ(gw({ "discover", "reply", "发现的论坛", "--url", m_fixture.url("/missing.php") }).status, 1);
    EXPECT_EQ(gw({ "discover", "boards", "发现的论坛", "--keyword", "no-such-link", "--save" }).status, 1);
}

TEST_P(GwDiscover, BoardsAreTheForumsBoardLinksOnly)
{
    m_fixture.start();
    std::ifstream in(std::string(GW_PRESETS_DIR) + "/" + GetParam().preset);
    nlohmann::json preset = nlohmann::json::parse(in);
    preset["forum"]["BBSUrl"] = m_fixture.url("/");
    ASSERT_EQ(gw({ "forum", "save", "-" }, preset.dump()).status, 0);
    ASSERT_EQ(gw({ "login", preset["forum"]["BBSNAME"] }).status, 0);
    // The list page's address is written as the forum's others are: relative to BBSUrl.
    const bool discuz = GetParam().kind == RecordedForum::Kind::Discuz;
    const auto found = gw(
        { "discover", "boards", preset["forum"]["BBSNAME"], "--url", discuz ? "forum.php" : "index.php", "--save" });
    ASSERT_EQ(found.status, 0) << found.err;
    // Discuz!: the categories (gid) are no boards, the sub-board is on its parent's page.
    // PhpWind: the index's thread list names the board of each thread, never a board of its own.
    EXPECT_EQ(found.out,
              discuz ? "2\t默认版块\n3\t采集测试\n6\t只读版块\n5\t子版块一\nstored 4 boards\n"
                     : "3\t采集测试\n2\t新版块\nstored 2 boards\n");
}

INSTANTIATE_TEST_SUITE_P(
    Recorded, GwDiscover,
    testing::Values(DiscoverCase { "discuzx35-utf8", "utf-8", RecordedForum::Kind::Discuz, "discuzx35.json" },
                    DiscoverCase { "phpwind9", "utf-8", RecordedForum::Kind::PhpWind, "phpwind9.json" }));

} // namespace

namespace {

TEST(GwForumCli, PresetsAndAccounts)
{
    TempHome home;
    ASSERT_EQ(gw({ "init" }).status, 0);
    const auto made
        = gw({ "forum", "new", "--preset", "discuzx35", "--url", "http://bbs.example.org/x", "--name", "我的论坛" });
    ASSERT_EQ(made.status, 0) << made.err;
    const auto shown = nlohmann::json::parse(gw({ "forum", "show", "我的论坛" }).out);
    EXPECT_EQ(shown["forum"]["BBSUrl"], "http://bbs.example.org/x/");
    EXPECT_TRUE(shown["accounts"].empty()); // a preset brings no accounts
    EXPECT_TRUE(shown["boards"].empty()); // and no boards: they are discovered or added
    EXPECT_FALSE(shown["fields"].empty());
    EXPECT_EQ(gw({ "forum", "new", "--preset", "discuzx35", "--url", "http://b/", "--name", "我的论坛" }).status, 1);
    EXPECT_EQ(gw({ "forum", "new", "--preset", "../SysConfig", "--url", "http://b/" }).status, 2);
    EXPECT_EQ(gw({ "forum", "new", "--preset", "nosuch", "--url", "http://b/" }).status, 1);

    EXPECT_EQ(gw({ "account", "add", "我的论坛", "poster", "pw1" }).status, 0);
    EXPECT_EQ(gw({ "account", "add", "我的论坛", "poster", "pw2" }).status, 0); // a new password, one account
    EXPECT_EQ(gw({ "account", "list", "我的论坛" }).out, "poster\tno login\n");
    EXPECT_EQ(gw({ "account", "custom", "我的论坛", "poster", "签名=你好" }).status, 0);
    EXPECT_EQ(gw({ "account", "custom", "我的论坛", "nobody", "a=b" }).status, 1);
    const auto secrets = nlohmann::json::parse(gw({ "forum", "show", "我的论坛", "--with-secrets" }).out);
    EXPECT_EQ(secrets["accounts"][0]["PassWd"], "pw2");
    EXPECT_EQ(gw({ "account", "delete", "我的论坛", "poster" }).status, 0);
    EXPECT_EQ(gw({ "account", "list", "我的论坛" }).out, "");
    EXPECT_EQ(gw({ "account", "delete", "我的论坛", "poster" }).status, 1);
}

} // namespace
