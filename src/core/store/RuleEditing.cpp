/*
 * Saves an edited rule with its items: validation first, then all writes on a copy inside one
 * transaction, and the caller's objects are updated only after the commit. A failed write leaves
 * the caller's edits as they were, so the user can try again.
 */
#include "RuleEditing.h"

#include "DM_DB.h"
#include "core/text/LineList.h"

namespace gw::store {

int RuleTitleTakenBy(TDM_DB& db, const std::string& title, int exceptId)
{
    // A rule keeping its own title is no clash, hence the excluded ID.
    Statement find(db.database(), "SELECT ID FROM SiteList WHERE Title = ? AND ID <> ? ORDER BY ID LIMIT 1");
    find.bindAll(title, exceptId);
    return find.step() ? find.integer(0) : 0;
}

RuleSaveResult SaveEditedRule(TDM_DB& db, text::TSiteInfo& rule, text::TUserResInfos& items,
                              std::vector<std::string>& removedItems)
{
    if (text::isBlank(rule.Title) || text::isBlank(rule.SURL))
        return { false, "请输入完整信息。" };
    // Every lookup by title would find the other rule.
    if (RuleTitleTakenBy(db, rule.Title, rule.ID) != 0)
        return { false, "规则名称“" + rule.Title + "”已被其他规则使用，请修改规则名称。" };
    const RuleSaveResult failed { false, "文章元素信息保存失败，请检查是否有忘记填写的地方。" };
    text::TSiteInfo saved = rule;
    saved.UrlType = 0;
    try {
        Transaction transaction(db.database());
        saved.ID = db.SaveBaseInfo(saved);
        if (saved.ID <= 0 || !db.SavedetailInfo(saved))
            return failed;
        // Removals come before saves, so a current item that reuses a removed name is not deleted
        // with it.
        for (const auto& name : removedItems)
            db.DeleteAResLibInf(saved.ID, name);
        // Each item is a copy, so setting TypeIndex leaves the caller's item alone if a later save
        // fails.
        for (auto item : items) {
            item.TypeIndex = saved.ID;
            if (!db.SaveResLibInf(item))
                return failed;
        }
        transaction.commit();
    } catch (const StoreError&) {
        return failed;
    }
    rule = saved;
    items = db.GetAllResLibInfosByASiteID(saved.ID);
    removedItems.clear();
    return { true, "当前信息保存完毕!" };
}

} // namespace gw::store
