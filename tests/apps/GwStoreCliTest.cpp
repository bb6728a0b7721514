/*
 * Runs the gw command line against a throwaway home and checks what its store commands print,
 * refuse and leave behind. Documents go in as JSON, from a file or on standard input, and come
 * back through another gw call or through the gw::store classes opened on the same database. Each
 * test creates its own TempHome before anything else, so no test sees another's rules or history.
 * The expected status is 0 for success, 1 when a request cannot be carried out and 2 when the
 * command line itself is wrong.
 */
#include "../store/TempHome.h"
#include "GwRunner.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/IdleConnections.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"

#include <nlohmann/json.hpp>

namespace {

using gwtest::gw;

// Binary mode keeps the UTF-8 text and its line ends as given. The temporary stream closes at the
// end of the statement, so the file is complete before the next gw call reads it.
void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Carries three secrets (ProxyPassword, PassWd and Cookies) for the masking checks, and gives Fid
// once as a number and once as a string to show that both forms are accepted.
const char* kForum = R"({"forum": {"BBSNAME": "演示论坛", "BBSUrl": "http://127.0.0.1/", "BbsType": "pw",
    "IsAvalid": true, "ProxyPassword": "proxy-pw"},
  "fields": [{"Name": "user", "TPVAR": "{username}", "Type": 0, "VARType": 2}],
  "boards": [{"Fid": 2, "FCaption": "新闻"}, {"Fid": "7", "FCaption": "图片"}],
  "accounts": [{"UserName": "alice", "PassWd": "account-pw", "Cookies": "sid=1"}]})";

// Follows one forum and one rule through save, show, save again and delete. The order matters: the
// forum must exist before a rule can name it as its target.
TEST(GwStoreCli, InitForumAndRuleRoundTrip)
{
    TempHome home;
    const auto init = gw({ "init" });
    EXPECT_EQ(init.status, 0);
    EXPECT_EQ(init.out, home.home().string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(home.home() / "Data" / "GW.db"));

    writeFile(home.root() / "forum.json", kForum);
    ASSERT_EQ(gw({ "forum", "save", (home.root() / "forum.json").string() }).status, 0);
    EXPECT_EQ(gw({ "forums" }).out, "演示论坛\t启用中\tpw\n");
    // Kept for two later uses: it is saved back with its masks in place, and its forum ID is what
    // the rule must point to.
    const auto shown = nlohmann::json::parse(gw({ "forum", "show", "演示论坛" }).out);
    EXPECT_EQ(shown["forum"]["ProxyPassword"], "********");
    EXPECT_EQ(shown["accounts"][0]["PassWd"], "********");
    EXPECT_EQ(shown["boards"][1]["Fid"], "7");
    EXPECT_EQ(shown["fields"][0]["TPVAR"], "{username}");

    // A shown document saved back keeps the stored secrets.
    ASSERT_EQ(gw({ "forum", "save", "-" }, shown.dump()).status, 0);
    // If the masks had been stored literally, this would read eight asterisks instead of the first
    // password.
    const auto secret = nlohmann::json::parse(gw({ "forum", "show", "演示论坛", "--with-secrets" }).out);
    EXPECT_EQ(secret["forum"]["ProxyPassword"], "proxy-pw");
    EXPECT_EQ(secret["accounts"][0]["PassWd"], "account-pw");
    EXPECT_EQ(secret["accounts"][0]["Cookies"], "sid=1");

    // The quote and the SQL in the title would break any statement built by pasting text together.
    // The same title then serves for lookup, listing and deletion, so each of those paths meets it
    // too.
    const std::string rule = R"({"rule": {"Title": "规则'; DROP TABLE SiteList;--", "TargetForumName": "演示论坛",
        "FtpPassword": "ftp-pw", "CTextMatchNum": true, "ListPageType": 2},
      "items": [{"Name": "来源", "ComputeType": 3, "ValueN": "from"}, {"Name": "删广告", "ComputeType": 2}]})";
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule).status, 0);
    const auto ruleShown = nlohmann::json::parse(gw({ "rule", "show", "规则'; DROP TABLE SiteList;--" }).out);
    // The document names its forum by title; the store resolves that to the forum's ID.
    EXPECT_EQ(ruleShown["rule"]["TargetForum"], shown["forum"]["ID"]);
    EXPECT_EQ(ruleShown["rule"]["FtpPassword"], "********");
    EXPECT_EQ(ruleShown["rule"]["ListPageType"], 2);
    ASSERT_EQ(ruleShown["items"].size(), 2u);
    EXPECT_EQ(ruleShown["items"][1]["Name"], "删广告");
    // Saving the masked document again must update the rule in place. The count of one title below
    // shows that no second copy appeared.
    ASSERT_EQ(gw({ "rule", "save", "-" }, ruleShown.dump()).status, 0);
    gw::store::Database db;
    // Reads the password straight from the store, past the mask that the command prints. A rule
    // that is not found becomes an empty Rule, so the comparison fails plainly.
    EXPECT_EQ(
        gw::store::RuleStore(db).findByTitle("规则'; DROP TABLE SiteList;--").value_or(gw::model::Rule {}).ftpPassword,
        "ftp-pw");
    EXPECT_EQ(gw::store::RuleStore(db).titles().size(), 1u);

    // Saved without a category, it is filed in the default one (else it would show nowhere).
    EXPECT_EQ(gw({ "rules" }).out, "默认分类\n  规则'; DROP TABLE SiteList;--\n");
    EXPECT_EQ(gw({ "rule", "delete", "规则'; DROP TABLE SiteList;--" }).status, 0);
    // Deleting what is already gone counts as a failure, not as a silent success.
    EXPECT_EQ(gw({ "rule", "delete", "规则'; DROP TABLE SiteList;--" }).status, 1);
    EXPECT_EQ(gw({ "forum", "delete", "演示论坛" }).status, 0);
    EXPECT_EQ(gw({ "forums" }).out, "");
}

TEST(GwStoreCli, BadDocumentsAreRefusedWithTheReason)
{
    TempHome home;
    // Each pair holds a document and a fragment of the message expected on standard error. The
    // fifth has a valid rule with a nameless item, so one bad item must refuse the whole document.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"rule": {"Title": "x", "Bogus": 1}})", "unknown key \"Bogus\"" },
        { R"({"rule": {"SURL": "http://a/"}})", "needs a \"Title\"" },
        { R"({"rule": {"Title": "x", "ListPageType": "two"}})", "\"ListPageType\" must be a whole number" },
        { R"({"rule": {"Title": "x", "SiteType": "nope"}})", "no category named \"nope\"" },
        { R"({"rule": {"Title": "x"}, "items": [{"StartStr": "a"}]})", "every item needs a \"Name\"" },
        { "{not json", "not valid JSON" },
    };
    for (const auto& [document, reason] : cases) {
        const auto result = gw({ "rule", "save", "-" }, document);
        EXPECT_EQ(result.status, 1) << document;
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    }
    // None of the six refusals may leave a rule or a category behind.
    EXPECT_EQ(gw({ "rules" }).out, "");
    EXPECT_EQ(gw({ "rule", "show", "missing" }).status, 1);
    // An unknown verb is a usage error, unlike the missing rule above, which is a valid request
    // without a result.
    EXPECT_EQ(gw({ "rule", "frobnicate", "x" }).status, 2);
    EXPECT_EQ(gw({ "forum", "save", (home.root() / "missing.json").string() }).status, 1);
}

TEST(GwStoreCli, RulesByCategoryAndHistoryPages)
{
    TempHome home;
    ASSERT_EQ(gw({ "init" }).status, 0);
    gw::store::Database db;
    EXPECT_EQ(gw({ "category", "add", "新闻" }).status, 0);
    EXPECT_EQ(gw({ "category", "add", "新闻" }).status, 1); // exists
    EXPECT_EQ(gw({ "category", "add", "空" }).status, 0);
    EXPECT_EQ(gw({ "category", "rename", "空", "空分类" }).status, 0);
    EXPECT_EQ(gw({ "category", "rename", "没有", "x" }).status, 1);
    // A blank name is wrong usage, while a name already taken gets 1 because it depends on what is
    // stored.
    EXPECT_EQ(gw({ "category", "add", " " }).status, 2);
    ASSERT_EQ(gw({ "rule", "save", "-" }, R"({"rule": {"Title": "A", "SiteType": "新闻"}})").status, 0);
    // An empty category still gets its heading. The default category is not expected, since no
    // rule here was saved without one.
    EXPECT_EQ(gw({ "rules" }).out, "新闻\n  A\n空分类\n");
    EXPECT_EQ(gw({ "category", "list" }).out, "新闻\t1\n空分类\t0\n");
    EXPECT_EQ(gw({ "category" }).out, "新闻\t1\n空分类\t0\n");
    EXPECT_EQ(gw({ "category", "list", "x" }).status, 2);
    // A rule document carries the synonym switch (on unless the rule says otherwise).
    EXPECT_EQ(nlohmann::json::parse(gw({ "rule", "show", "A" }).out)["rule"]["SkipSynonyms"], false);
    // A category with rules goes only when asked to take them along.
    EXPECT_EQ(gw({ "category", "add", "旧" }).status, 0);
    ASSERT_EQ(gw({ "rule", "save", "-" }, R"({"rule": {"Title": "B", "SiteType": "旧"}})").status, 0);
    const auto kept = gw({ "category", "delete", "旧" });
    EXPECT_EQ(kept.status, 1);
    // The refusal states how many rules would be lost, here the single rule B.
    EXPECT_NE(kept.err.find("holds 1 rule(s)"), std::string::npos) << kept.err;
    EXPECT_EQ(gw({ "category", "delete", "旧", "--with-rules" }).status, 0);
    EXPECT_EQ(gw({ "rules" }).out, "新闻\n  A\n空分类\n");
    // In the place of a title, --help asks for help and is not looked up as a rule.
    EXPECT_EQ(gw({ "rule", "show", "--help" }).status, 0);

    gw::store::Database history;
    const int rule = gw::store::RuleStore(db).idOf("A").value_or(0);
    // With 20 records to a page, 25 records give pages of 20, 5 and none. The comma expression
    // only discards the result of add.
    for (int i = 1; i <= 25; ++i)
        (gw::store::History(history).add(rule, "http://a/" + std::to_string(i), false, "", "文章" + std::to_string(i)),
         true);
    const auto first = gw({ "history", "A" });
    EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 20);
    // The oldest record comes first: ID 1 opens page one and 文章25 falls on page two.
    EXPECT_EQ(first.out.substr(0, first.out.find('\t')), "1");
    const auto second = gw({ "history", "A", "--page", "2" });
    EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 5);
    EXPECT_NE(second.out.find("文章25\n"), std::string::npos);
    EXPECT_EQ(gw({ "history", "A", "--page", "3" }).out, "");
    EXPECT_EQ(gw({ "history", "none" }).status, 1);

    // Failed posts with the forum's words, newest first; successes are not listed.
    gw::store::PostLog(history).settle(gw::store::PostLog(history).addIntent(rule, "http://a/9", "九", 1, "3", "alice"),
                                       gw::store::PostState::Refused, "太快了");
    // The second of three attempts and the only one that succeeds. An attempt is logged by
    // addIntent first, and settle then records the outcome under the value it returned.
    gw::store::PostLog(history).settle(gw::store::PostLog(history).addIntent(rule, "http://a/8", "八", 1, "3", "bob"),
                                       gw::store::PostState::Done, "");
    gw::store::PostLog(history).settle(gw::store::PostLog(history).addIntent(rule, "http://a/7", "七", 1, "3", "bob"),
                                       gw::store::PostState::NotSent, "timeout");
    const auto failed = gw({ "history", "A", "--failed" }).out;
    EXPECT_NE(failed.find("\tbob\t七\thttp://a/7\ttimeout\n"), std::string::npos) << failed;
    EXPECT_LT(failed.find("七"), failed.find("九"));
    EXPECT_EQ(failed.find("八"), std::string::npos);
}

TEST(GwStoreCli, ScriptsAndItems)
{
    TempHome home;
    ASSERT_EQ(gw({ "init" }).status, 0);
    // A token is given as name=value and the text to transform arrives on standard input.
    const auto linked = gw(
        { "script", "AddSourceLink", "--token", "{CurrentURL}=http://a/1.html", "--token", "{SiteName}=演示" }, "正文");
    EXPECT_EQ(linked.status, 0);
    EXPECT_EQ(linked.out, "正文\r\n\r\n来源：[url=http://a/1.html]演示[/url]");
    EXPECT_EQ(gw({ "script", "Nope" }, "x").status, 1);
    // Without an equals sign the token is malformed, so this is a usage error, whereas an unknown
    // script name gives 1.
    EXPECT_EQ(gw({ "script", "AddSourceLink", "--token", "novalue" }, "x").status, 2);
    // VBScript extensions run the same way, and the list says which language each is.
    EXPECT_EQ(gw({ "script", "TidyLines" }, "  a \r\n\r\n\r\nb\r\n").out, "a\r\n\r\nb");
    const auto listed = gw({ "extensions" }).out;
    EXPECT_NE(listed.find("TidyLines\tVBScript\tTidyLines\t"), std::string::npos) << listed;
    EXPECT_NE(listed.find("AddSourceLink\tJScript\taddSourceLink\t"), std::string::npos) << listed;

    ASSERT_EQ(gw({ "rule", "save", "-" }, R"({"rule": {"Title": "R"}, "items": [
        {"Name": "去广告", "ComputeType": 2, "FanWei": 1}, {"Name": "来源", "ComputeType": 3, "ValueN": "from"},
        {"Name": "标题前缀", "ComputeType": 1}]})")
                  .status,
              0);
    // The last column depends on the item: ComputeType 3 shows its ValueN after an arrow, while
    // the others show their target. FanWei 1 gives 正文 and leaving it out gives 标题.
    EXPECT_EQ(gw({ "items", "R" }).out, "去广告\t过滤元素\t正文\n来源\t引用元素\t→ from\n标题前缀\t插入元素\t标题\n");
    EXPECT_EQ(gw({ "items", "none" }).status, 1);
}

TEST(GwStoreCli, CleanCompactAndRunning)
{
    TempHome home;
    ASSERT_EQ(gw({ "init" }).status, 0);
    ASSERT_EQ(gw({ "rule", "save", "-" }, R"({"rule": {"Title": "A"}})").status, 0);
    {
        // The inner scope ends the use of this connection before the idle ones are closed below.
        gw::store::Database history;
        const int rule = gw::store::RuleStore(history).idOf("A").value_or(0);
        // About 900 KB of text in all, enough for the compaction to show a clear drop in size.
        for (int i = 0; i < 300; ++i)
            (gw::store::History(history).add(rule, "http://a/" + std::to_string(i), false, std::string(3000, 'x'), "t"),
             true);
        // IDs start at 1 in a new database, so exactly 100 of the 300 records move into January
        // 2026.
        gw::store::Statement(history, "UPDATE HistoryInfo SET FdateTemp = '2026-01-02 10:00:00' WHERE ID <= 100").run();
    }
    // This process keeps its connections for later; a compaction needs the file to itself.
    gw::store::IdleConnections::instance()->closeFile(gw::store::Home::databasePath());
    // A rule that is not there never widens into every rule.
    const auto missing = gw({ "clean", "--rule", "B", "--from", "2026-01-01", "--to", "2026-01-31" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no rule named \"B\""), std::string::npos);
    // Cleaning everything has to be asked for with --all; leaving out --rule is not enough.
    EXPECT_EQ(gw({ "clean", "--from", "2026-01-01", "--to", "2026-01-31" }).status, 2);
    EXPECT_EQ(gw({ "clean", "--all", "--from", "January", "--to", "2026-01-31" }).status, 2);
    const auto january = gw({ "clean", "--rule", "A", "--from", "2026-01-01", "--to", "2026-01-31" });
    EXPECT_EQ(january.out, "本次清理工作共删除数据100条\n");
    // The wide range takes the 200 records that the January run left.
    EXPECT_EQ(gw({ "clean", "--all", "--from", "2000-01-01", "--to", "2999-12-31 23:59:59" }).out,
              "本次清理工作共删除数据200条\n");

    const auto compacted = gw({ "compact" });
    ASSERT_EQ(compacted.status, 0) << compacted.err;
    long before = 0;
    long after = 0;
    // Skips the words up to the colon and reads the two sizes, which both must convert.
    ASSERT_EQ(std::sscanf(compacted.out.substr(compacted.out.find(": ") + 2).c_str(), "%ld -> %ld", &before, &after), 2)
        << compacted.out;
    // With all 300 records deleted, less than a quarter of the file should remain.
    EXPECT_LT(after, before / 4);

    EXPECT_EQ(gw({ "running", "gwcollect", "shrinkwell" }).status, 1);
    EXPECT_EQ(gw({ "--version" }).out, "gw (Gleanwell) 0.1.0\n");
}

} // namespace
