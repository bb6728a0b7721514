#pragma once

#include "FieldTable.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gw::model {

// What a processing item does to the text it finds (stored as ComputeType 0–3).
enum class ItemKind { Replace, Insert, Delete, Quote };
// Which part of the article it works on (stored as FanWei 0/1).
enum class ItemScope { Title, Body };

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

    // The stored numbers as what they mean; empty for a number no version wrote.
    std::optional<ItemKind> kind() const
    {
        return action >= 0 && action <= 3 ? std::optional(static_cast<ItemKind>(action)) : std::nullopt;
    }
    std::optional<ItemScope> where() const
    {
        return scope == 0 || scope == 1 ? std::optional(static_cast<ItemScope>(scope)) : std::nullopt;
    }

    // Every field above, in declared order.
    static std::span<const FieldDesc<ProcessingItem>> fields();
};

using ProcessingItems = std::vector<ProcessingItem>;

} // namespace gw::model
