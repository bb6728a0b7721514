#pragma once

#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"

#include <string>
#include <vector>

namespace gw::store {

class Database;

struct RuleSaveResult
{
    bool ok = false;
    std::string message; // the text shown to the user
};

// "保存" of the rule editor: the rule, its details, the removed items and the current items in
// one transaction, all or nothing. A blank title or list address, or a title another rule
// already has, is refused before anything is written. On success the rule has its ID, the
// items are read back with theirs and the removed list is empty.
RuleSaveResult saveEditedRule(Database& db, model::Rule& rule, model::ProcessingItems& items,
                              std::vector<std::string>& removedItems);

// The ID of another rule with this title, or 0.
int ruleTitleTakenBy(Database& db, const std::string& title, int exceptId);

} // namespace gw::store
