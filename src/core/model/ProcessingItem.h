#pragma once

#include "FieldTable.h"

#include <span>
#include <string>
#include <vector>

namespace gw::model {

// One processing item of a rule: a row of reslib. Fields keep their column names and declared order.
struct ProcessingItem
{
    int id = 0;
    std::string name;
    std::string start;
    std::string end;
    int mode = 0;
    bool literal = false;
    int action = 0;
    bool matchCount = false;
    int ruleId = 0;
    int scope = 0;
    bool replaceInfo = false;
    std::string prefix;
    int insertAt = 0;
    std::string anchorStart;
    std::string anchorEnd;
    std::string fieldName;
    std::string clearTags;
    bool toUbb = false;
    std::string quoteScript;

    bool operator==(const ProcessingItem&) const = default;

    // Every field above, in declared order.
    static std::span<const FieldDesc<ProcessingItem>> fields();
};

using ProcessingItems = std::vector<ProcessingItem>;

} // namespace gw::model
