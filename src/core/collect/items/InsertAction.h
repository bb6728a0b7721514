#pragma once

#include "core/collect/items/ItemAction.h"

namespace gw::collect {

// "插入元素": inserts a fixed text at the start or end, or a found piece before or after a
// position found by markers.
class InsertAction final : public ItemAction
{
public:
    using ItemAction::ItemAction;
    void apply(std::string& target) override;
};

} // namespace gw::collect
