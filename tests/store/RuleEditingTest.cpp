/*
 * Drives the rule editor's store functions against a real database in a temporary home. One test
 * saves a rule with its processing items through saveEditedRule and checks that a refused write
 * leaves the stored rows and the caller's objects as they were. The other hangs a sample and a
 * check verdict on a rule and expects both to vanish with it. The fixture's connection is shared
 * by the functions under test and the stores that read the result back.
 */
#include "core/store/RuleEditing.h"
#include "TempHome.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"

#include <gtest/gtest.h>

using namespace gw::store;
using gw::model::ProcessingItem;
using gw::model::Rule;

namespace {

class RuleEditing : public testing::Test
{
protected:
    // Members are built in this order, and it matters: the temporary home must exist before
    // Home::ensure() fills it, and the database before the rule store that uses it.
    TempHome m_home;
    std::filesystem::path m_homePath = Home::ensure();
    Database m_db;
    gw::store::RuleStore m_rules { m_db };
};

TEST_F(RuleEditing, SavesAllOrNothingAndRefusesATakenTitle)
{
    gw::model::Rule rule { .title = "规则", .listUrl = "http://s/" };
    gw::model::ProcessingItems items = { { .name = "甲", .start = "a" }, { .name = "乙", .start = "b" } };
    std::vector<std::string> removed;
    const auto saved = saveEditedRule(m_db, rule, items, removed);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.message, "当前信息保存完毕!");
    ASSERT_GT(rule.id, 0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0].id, 0); // read back with identities: the next save updates them
    EXPECT_EQ(items[1].ruleId, rule.id);

    // A failing item write takes the whole save back: title, removal and the other item.
    refuseInserts(m_db, "ResLib", "NEW.Name = '坏'");
    gw::model::Rule edited = rule;
    // The failing save mixes a new title, a dropped item, an acceptable new item and a refused
    // one, so a partial commit would show in at least one of the checks below.
    edited.title = "改过的规则";
    auto editedItems = items;
    editedItems.erase(editedItems.begin());
    editedItems.push_back({ .name = "丙" });
    editedItems.push_back({ .name = "坏" });
    removed = { "甲" };
    const auto failed = saveEditedRule(m_db, edited, editedItems, removed);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "文章元素信息保存失败，请检查是否有忘记填写的地方。");
    EXPECT_EQ(m_rules.find(rule.id).value_or(gw::model::Rule {}).title, "规则");
    const auto stored = m_rules.itemsOf(rule.id);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, "甲");
    EXPECT_EQ(removed, std::vector<std::string> { "甲" }); // still to be removed on the next try
    EXPECT_EQ(edited.title, "改过的规则");

    // Titles are unique; the rule itself may keep its own.
    gw::model::Rule other { .title = "规则", .listUrl = "http://t/" };
    gw::model::ProcessingItems none;
    const auto taken = saveEditedRule(m_db, other, none, removed);
    EXPECT_FALSE(taken.ok);
    EXPECT_EQ(taken.message, "规则名称“规则”已被其他规则使用，请修改规则名称。");
    EXPECT_EQ(other.id, 0);
    EXPECT_TRUE(saveEditedRule(m_db, rule, items, removed).ok);

    // A title of one space counts as empty, and so does a missing list address; either one alone
    // is enough for the refusal.
    for (auto blank :
         { gw::model::Rule { .title = " ", .listUrl = "http://s/" }, gw::model::Rule { .title = "x", .listUrl = "" } })
        EXPECT_EQ(saveEditedRule(m_db, blank, none, removed).message, "请输入完整信息。");
}

TEST_F(RuleEditing, SamplesAndChecksGoWithTheirRule)
{
    gw::model::Rule rule { .title = "规则", .listUrl = "http://s/" };
    gw::model::ProcessingItems items;
    std::vector<std::string> removed;
    ASSERT_TRUE(saveEditedRule(m_db, rule, items, removed).ok);
    RuleSamples samples(m_db);
    // The explicit length 13 keeps the zero byte and the text behind it; built from the literal
    // alone, the string would end after 6 bytes.
    const int id = samples.add({ .ruleId = rule.id,
                                 .kind = "content",
                                 .url = "http://s/1",
                                 .title = "t",
                                 .pages = { { "http://s/1", "", std::string("gbk \xB1\xEA\0 bytes", 13) } } });
    samples.saveCheck(rule.id, CheckVerdict::Broken, "why");
    const auto kept = samples.list(rule.id, true);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].id, id);
    ASSERT_EQ(kept[0].pages.size(), 1u);
    EXPECT_EQ(kept[0].pages[0].page, std::string("gbk \xB1\xEA\0 bytes", 13)); // the bytes as the site sent them
    ASSERT_EQ(samples.lastChecks().size(), 1u);
    EXPECT_EQ(samples.lastChecks()[0].verdict, CheckVerdict::Broken);

    // The sample id is right but the rule id is one too high, so the pair must not match.
    EXPECT_FALSE(samples.remove(rule.id + 1, id));
    ASSERT_TRUE((m_rules.idOf(rule.title) ? (m_rules.remove(*m_rules.idOf(rule.title)), true) : true));
    EXPECT_TRUE(samples.list(rule.id, true).empty());
    EXPECT_TRUE(samples.lastChecks().empty());
    // Pages are counted in their own table, because a list that starts from the samples could not
    // reveal orphaned page rows.
    EXPECT_EQ(Statement(m_db, "SELECT COUNT(*) FROM RuleSamplePage").texts(), std::vector<std::string> { "0" });
}

} // namespace
