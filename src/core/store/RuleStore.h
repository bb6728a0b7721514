#pragma once

#include "Database.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/text/NameValueList.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// The rules, their categories and their processing items, over a connection of the owner's.
// Errors of the store propagate as StoreError except where a result says how it went.
class RuleStore final
{
public:
    explicit RuleStore(Database& db)
        : m_db(db)
    {
    }

    // Categories. Deleting one deletes its rules.
    bool addCategory(const std::string& name); // false when the name is taken
    bool renameCategory(const std::string& oldName, const std::string& newName); // false when newName is taken
    void deleteCategory(const std::string& name);
    std::vector<std::string> categories();
    std::optional<int> categoryId(const std::string& name);
    // Where a rule without a category is filed: the first category, "默认分类" made when there is
    // none (a rule outside every category would show nowhere).
    int defaultCategory();
    static constexpr const char* kDefaultCategory = "默认分类";
    std::optional<std::string> categoryName(int categoryId);
    std::vector<std::string> titlesIn(const std::string& category);
    // The same rules with their IDs, so that two rules of one title stay two.
    std::vector<std::pair<int, std::string>> rulesIn(const std::string& category);
    // Each rule's title with its category's name, "需重设" for a rule whose category is gone.
    text::NameValueList titlesWithCategories();
    // The rules whose category is gone, with the category ID they still name.
    text::NameValueList withoutCategory();

    // Rules. A rule is saved in two steps, the columns of its first editor page and the rest;
    // saveBasics returns the rule's ID (a new one for a rule without ID).
    int saveBasics(const model::Rule& rule);
    void saveDetails(const model::Rule& rule);
    std::optional<model::Rule> find(int ruleId);
    std::optional<model::Rule> findByTitle(const std::string& title);
    // With its items, history, attachments, samples and checks.
    void remove(int ruleId);
    std::optional<std::string> titleOf(int ruleId);
    std::optional<int> idOf(const std::string& title);
    bool exists(const std::string& title) { return idOf(title).has_value(); }
    std::vector<std::string> titles();
    // The columns the editor never writes (FrameNameOfList and the proxy), for import paths
    // that bring them with a rule.
    void saveImportedColumns(const model::Rule& rule);

    // Processing items, in running order.
    model::ProcessingItems itemsOf(int ruleId);
    // Updates the item of that ID, or of that name when it has none; adds it when neither is
    // there. False when the store refused it.
    bool saveItem(const model::ProcessingItem& item);
    void deleteItem(int ruleId, const std::string& name);

private:
    void deleteRuleRows(int ruleId);

    Database& m_db;
};

} // namespace gw::store
