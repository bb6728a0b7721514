#include "ProcessingItem.h"

#include <array>

namespace gw::model {

namespace {

using F = FieldDesc<ProcessingItem>;
const std::array kFields = {
    F { "ID", &ProcessingItem::id },
    F { "Name", &ProcessingItem::name },
    F { "StartStr", &ProcessingItem::start },
    F { "EndStr", &ProcessingItem::end },
    F { "EType", &ProcessingItem::mode },
    F { "ConstStr", &ProcessingItem::literal },
    F { "ComputeType", &ProcessingItem::action },
    F { "MatchCount", &ProcessingItem::matchCount },
    F { "TypeIndex", &ProcessingItem::ruleId },
    F { "FanWei", &ProcessingItem::scope },
    F { "ReplaceInfo", &ProcessingItem::replaceInfo },
    F { "Prefix", &ProcessingItem::prefix },
    F { "Insertposition", &ProcessingItem::insertAt },
    F { "PGDStartStr", &ProcessingItem::anchorStart },
    F { "PGDEndStr", &ProcessingItem::anchorEnd },
    F { "ValueN", &ProcessingItem::fieldName },
    F { "ClearTagOptions", &ProcessingItem::clearTags },
    F { "UbbConv", &ProcessingItem::toUbb },
    F { "QuotaScript", &ProcessingItem::quoteScript },
};

} // namespace

std::span<const FieldDesc<ProcessingItem>> ProcessingItem::fields()
{
    return kFields;
}

} // namespace gw::model
