#include "RuleEditing.h"

#include "RuleStore.h"
#include "core/text/LineList.h"

namespace gw::store {

int ruleTitleTakenBy(Database& db, const std::string& title, int exceptId)
{
    Statement find(db, "SELECT ID FROM SiteList WHERE Title = ? AND ID <> ? ORDER BY ID LIMIT 1");
    find.bindAll(title, exceptId);
    return find.step() ? find.integer(0) : 0;
}

RuleSaveResult saveEditedRule(Database& db, model::Rule& rule, model::ProcessingItems& items,
                              std::vector<std::string>& removedItems)
{
    if (text::isBlank(rule.title) || text::isBlank(rule.listUrl))
        return { false, "请输入完整信息。" };
    // Every lookup by title would find the other rule.
    if (ruleTitleTakenBy(db, rule.title, rule.id) != 0)
        return { false, "规则名称“" + rule.title + "”已被其他规则使用，请修改规则名称。" };
    const RuleSaveResult failed { false, "文章元素信息保存失败，请检查是否有忘记填写的地方。" };
    model::Rule saved = rule;
    saved.urlType = 0;
    RuleStore rules(db);
    try {
        Transaction transaction(db);
        saved.id = rules.saveBasics(saved);
        if (saved.id <= 0)
            return failed;
        rules.saveDetails(saved);
        for (const auto& name : removedItems)
            rules.deleteItem(saved.id, name);
        for (auto item : items) {
            item.ruleId = saved.id;
            if (!rules.saveItem(item))
                return failed;
        }
        transaction.commit();
    } catch (const StoreError&) {
        return failed;
    }
    rule = saved;
    items = rules.itemsOf(saved.id);
    removedItems.clear();
    return { true, "当前信息保存完毕!" };
}

} // namespace gw::store
