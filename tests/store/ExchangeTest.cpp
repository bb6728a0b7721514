#include "TempHome.h"
#include "core/store/Database.h"
#include "core/store/ExchangeFiles.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/PacketFile.h"
#include "core/store/RuleStore.h"
#include "core/store/SecretBox.h"
#include "core/store/StoreError.h"
#include "core/store/TableFile.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace gw::store;
using gw::model::ProcessingItem;
using gw::model::Rule;

namespace {

class Exchange : public testing::Test
{
protected:
    void SetUp() override
    {
        gw::model::Rule rule;
        int n = 0;
        for (const auto& field : gw::model::Rule::fields()) {
            ++n;
            if (const auto* text = std::get_if<std::string gw::model::Rule::*>(&field.member))
                rule.*(*text) = std::string(field.name) + " 值|\r\n" + std::string(1, '\0') + "x";
            else if (const auto* number = std::get_if<int gw::model::Rule::*>(&field.member))
                rule.*(*number) = n;
            else
                rule.*std::get<bool gw::model::Rule::*>(field.member) = true;
        }
        rule.id = 0;
        rule.title = "原规则";
        rule.ftpPassword = "ftp-secret";
        rule.loginFields = "user=alice\r\npass=login-secret";
        rule.id = m_rules.saveBasics(rule);
        m_rules.saveDetails(rule);
        m_rules.saveImportedColumns(rule);
        m_source = m_rules.findByTitle("原规则").value_or(gw::model::Rule {});
        m_rules.saveItem({ .name = "甲", .start = "a", .action = 2, .ruleId = rule.id });
        m_rules.saveItem({ .name = "乙", .start = "b", .action = 3, .ruleId = rule.id, .fieldName = "f" });

        ASSERT_TRUE(m_forums.add({ .name = "论坛",
                                   .url = "http://f/",
                                   .replyPage = "reply.php",
                                   .proxyPassword = "proxy-secret",
                                   .kind = "pw",
                                   .notes = "说明",
                                   .isCurrent = true,
                                   .usesPlugin = true,
                                   .keyCode = "key" }));
        m_forumId = m_forums.idOf("论坛").value_or(0);
        m_forums.saveField(m_forumId, 0, "user", 2, "{username}");
        m_forums.saveField(m_forumId, 2, "subject", 2, "{ttitle}");
    }

    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    Database m_db;
    gw::store::RuleStore m_rules { m_db };
    gw::store::ForumStore m_forums { m_db };
    gw::model::Rule m_source;
    int m_forumId = 0;
};

TEST_F(Exchange, RulesRoundTripThroughPacketsUnderNewTitles)
{
    const auto packet = m_home.root() / "rule.gwr";
    ASSERT_TRUE(exportRule(m_db, "原规则", packet).ok);
    for (const char* name : { "SiteList.cfg", "ResLib.cfg" })
        EXPECT_FALSE(std::filesystem::exists(Home::path() / name)) << name;
    for (const char* secret : { "ftp-secret", "login-secret", "alice" })
        EXPECT_EQ(TempHome::readBytes(packet).find(secret), std::string::npos) << secret;

    const auto info = readPacketInfo(m_db, packet);
    EXPECT_FALSE(info.plugin);
    EXPECT_EQ(info.name, "原规则");
    EXPECT_TRUE(info.nameTaken);
    EXPECT_EQ(importRule(m_db, packet).message, "资源网站规则文件名称冲突，请首先修改规则名称");

    for (const char* title : { "副本一", "副本二" }) {
        ASSERT_TRUE(importRule(m_db, packet, title).ok) << title;
        gw::model::Rule copy = m_rules.findByTitle(title).value_or(gw::model::Rule {});
        EXPECT_NE(copy.id, m_source.id);
        EXPECT_EQ(copy.ftpPassword, ""); // packets carry no passwords
        gw::model::Rule expected = m_source;
        expected.id = copy.id;
        expected.title = title;
        expected.ftpPassword.clear();
        expected.proxyPassword.clear();
        expected.loginFields = "user=\r\npass=\r\n"; // the login fields stay, without the exporter's values
        EXPECT_EQ(copy, expected) << title;
        const auto items = m_rules.itemsOf(copy.id);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].fieldName, "f");
        EXPECT_EQ(items[1].ruleId, copy.id);
    }
    EXPECT_EQ(m_rules.itemsOf(m_source.id).size(), 2u);

    // The rule copy keeps the password, protected.
    ASSERT_TRUE(copyRule(m_db, "原规则", "拷贝").ok);
    EXPECT_EQ(m_rules.findByTitle("拷贝").value_or(gw::model::Rule {}).ftpPassword, "ftp-secret");
    EXPECT_EQ(m_rules.findByTitle("拷贝").value_or(gw::model::Rule {}).loginFields, "user=alice\r\npass=login-secret");
    EXPECT_FALSE(copyRule(m_db, "原规则", "拷贝").ok);
}

TEST_F(Exchange, APacketBringsOnlyTheFilesItsKindNeeds)
{
    // A shared packet that also carries a settings file and a stray file.
    const auto made = m_home.root() / "made";
    std::filesystem::create_directories(made);
    ASSERT_TRUE(gw::store::ExchangeFiles(m_db).writeRule("原规则"));
    for (const char* name : { "SiteList.cfg", "ResLib.cfg" })
        std::filesystem::rename(Home::path() / name, made / name);
    std::ofstream(made / "SysConfig.ini") << "[SysConf]\r\nSkin=evil.qss\r\n";
    std::ofstream(made / "stray.txt") << "x";
    const std::string settings = TempHome::readBytes(Home::settingsPath());
    PacketFile file;
    const auto packet = m_home.root() / "mixed.gwr";
    ASSERT_TRUE(file.packFiles(
        { made / "SiteList.cfg", made / "ResLib.cfg", made / "SysConfig.ini", made / "stray.txt" }, packet));
    EXPECT_EQ(readPacketInfo(m_db, packet).name, "原规则");
    EXPECT_TRUE(importRule(m_db, packet, "导入").ok);
    EXPECT_EQ(TempHome::readBytes(Home::settingsPath()), settings);
    for (const char* name : { "stray.txt", "SiteList.cfg", "ResLib.cfg" })
        EXPECT_FALSE(std::filesystem::exists(Home::path() / name)) << name;
}

TEST_F(Exchange, RulesWithoutItemsAndFilesOfAnotherLayout)
{
    gw::model::Rule bare;
    bare.title = "空";
    bare.id = m_rules.saveBasics(bare);
    const auto packet = m_home.root() / "bare.gwr";
    ASSERT_TRUE(exportRule(m_db, "空", packet).ok);
    ASSERT_TRUE(importRule(m_db, packet, "空二").ok);
    EXPECT_TRUE(m_rules.itemsOf(m_rules.idOf("空二").value_or(0)).empty());
    EXPECT_FALSE(exportRule(m_db, "没有", m_home.root() / "none.gwr").ok);
    EXPECT_FALSE(std::filesystem::exists(m_home.root() / "none.gwr"));

    // A rule file written before the last column was added takes its default; a file of another
    // layout is refused and nothing is written.
    bare.renderTimeout = 30;
    m_rules.saveDetails(bare);
    ASSERT_TRUE(gw::store::ExchangeFiles(m_db).writeRule("空"));
    TableData rule = readTableFile(gw::store::ExchangeFiles::path("SiteList.cfg"));
    ASSERT_EQ(rule.columns.back().name, "RenderTimeout");
    rule.columns.pop_back();
    for (auto& row : rule.rows)
        row.pop_back();
    writeTableFile(gw::store::ExchangeFiles::path("SiteList.cfg"), rule);
    ASSERT_TRUE(gw::store::ExchangeFiles(m_db).readRule("旧"));
    EXPECT_EQ(m_rules.findByTitle("旧").value_or(gw::model::Rule {}).renderTimeout, 0);

    rule.columns[5].name = "Renamed";
    writeTableFile(gw::store::ExchangeFiles::path("SiteList.cfg"), rule);
    EXPECT_FALSE(gw::store::ExchangeFiles(m_db).readRule("别样"));
    EXPECT_FALSE(m_rules.exists("别样"));
}

TEST_F(Exchange, PluginsImportInactiveAndUpdateFields)
{
    const auto packet = m_home.root() / "forum.gwp";
    ASSERT_TRUE(exportPlugin(m_db, "论坛", packet).ok);
    EXPECT_EQ(TempHome::readBytes(packet).find("proxy-secret"), std::string::npos);
    const auto info = readPacketInfo(m_db, packet);
    EXPECT_TRUE(info.plugin);
    EXPECT_EQ(info.type, "pw");
    EXPECT_EQ(info.remark, "说明");
    EXPECT_EQ(importPlugin(m_db, packet).message, "本地插件存在与被安装插件名称冲突，请首先修改插件名称");
    ASSERT_TRUE(importPlugin(m_db, packet, "新论坛").ok);
    const gw::model::Forum imported = *m_forums.findByName("新论坛");
    const int id = imported.id;
    EXPECT_FALSE(imported.isCurrent);
    EXPECT_FALSE(imported.usesPlugin);
    EXPECT_EQ(imported.replyPage, "");
    EXPECT_EQ(imported.keyCode, "");
    EXPECT_EQ(imported.url, "http://f/");
    EXPECT_EQ(m_forums.currentId().value_or(0), m_forumId);
    EXPECT_EQ(m_forums.fields(id).size(), 2u);

    // Update: the fields of the packet replace another forum's, nothing else changes.
    ASSERT_TRUE(m_forums.add({ .name = "旧论坛", .url = "http://old/" }));
    const int old = m_forums.idOf("旧论坛").value_or(0);
    m_forums.saveField(old, 2, "stale", 0, "x");
    ASSERT_TRUE(updatePlugin(m_db, "旧论坛", packet).ok);
    const auto fields = m_forums.fields(old);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[1].value, "{ttitle}");
    EXPECT_EQ(m_forums.findByName("旧论坛").value_or(gw::model::Forum {}).url, "http://old/");
    EXPECT_EQ(updatePlugin(m_db, "没有", packet).message, "请选择升级信息！");

    ASSERT_TRUE(m_forums.add({ .name = "无字段" }));
    EXPECT_FALSE(exportPlugin(m_db, "无字段", m_home.root() / "empty.gwp").ok);
    EXPECT_FALSE(std::filesystem::exists(m_home.root() / "empty.gwp"));
}

TEST(CoalitionFile, LayoutAndRefusedPackets)
{
    TempHome home;
    const auto a = home.root() / "a.bin";
    const auto b = home.root() / "sub" / "b.txt";
    std::filesystem::create_directories(b.parent_path());
    std::ofstream(a, std::ios::binary) << std::string("x|y\r\nz", 6);
    std::ofstream(b, std::ios::binary) << "hello";
    PacketFile file;
    const auto packet = home.root() / "p.gwr";
    ASSERT_TRUE(file.packFiles({ a, b }, packet));
    const std::string bytes = TempHome::readBytes(packet);
    EXPECT_EQ(bytes, "2\r\n6\r\na.bin\r\n5\r\nb.txt|\r\nx|y\r\nzhello");
    const auto header = file.readPacketHeader(packet);
    EXPECT_EQ(header, (std::vector<std::string> { "2", "6", "a.bin", "5", "b.txt", "22" }));
    EXPECT_EQ(bytes.substr(21 + 3, 1), "x"); // three bytes after the "|"
    const auto out = home.root() / "out";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(file.unpackFiles(packet, out, header));
    EXPECT_EQ(TempHome::readBytes(out / "b.txt"), "hello");

    EXPECT_FALSE(file.packFiles({ home.root() / "missing" }, packet));
    EXPECT_EQ(file.message, "文件:" + (home.root() / "missing").string() + "\r不存在程序将停止打包!");

    const std::pair<std::string, std::string> refused[] = {
        { "no bar", "1\r\n3\r\nname\r\nabc" },
        { "size past the end", "1\r\n300\r\nname|\r\nabc" },
        { "negative size", "1\r\n-3\r\nname|\r\nabc" },
        { "absurd size", "1\r\n99999999999\r\nname|\r\nabc" },
        { "empty name", "1\r\n3\r\n|\r\nabc" },
        { "dot dot", "1\r\n3\r\n..|\r\nabc" },
        { "no files", "0|\r\n" },
        { "NUL in a name", std::string("2\r\n1\r\nfirst\r\n3\r\nna\0me|\r\nxabc", 28) },
        { "long name", "2\r\n1\r\nfirst\r\n3\r\n" + std::string(300, 'n') + "|\r\nxabc" },
        { "control character", "2\r\n1\r\nfirst\r\n3\r\nna\tme|\r\nxabc" },
    };
    for (const auto& [what, content] : refused) {
        const auto bad = home.root() / "bad.gwr";
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << content;
        const auto target = home.root() / ("unpack-" + std::to_string(&what - &refused[0].first));
        std::filesystem::create_directories(target);
        EXPECT_THROW(file.unpackFiles(bad, target, file.readPacketHeader(bad)), StoreError) << what;
        EXPECT_TRUE(std::filesystem::is_empty(target)) << what;
    }
    std::string many = "300\r\n";
    for (int i = 0; i < 300; ++i)
        many += "0\r\nf" + std::to_string(i) + (i == 299 ? "|\r\n" : "\r\n");
    std::ofstream(home.root() / "many.gwr", std::ios::binary) << many;
    EXPECT_THROW(file.unpackFiles(home.root() / "many.gwr", out, file.readPacketHeader(home.root() / "many.gwr")),
                 StoreError);

    // A name with folders, from either kind of system, lands in the folder itself.
    std::ofstream(home.root() / "path.gwr", std::ios::binary) << "1\r\n2\r\n..\\..\\evil.txt|\r\nok";
    ASSERT_TRUE(file.unpackFiles(home.root() / "path.gwr", out, file.readPacketHeader(home.root() / "path.gwr")));
    EXPECT_EQ(TempHome::readBytes(out / "evil.txt"), "ok");
}

} // namespace
