#pragma once

#include "core/collect/items/ItemAction.h"

namespace gw::collect {

// "过滤元素": deletes every fixed text (case-sensitive) or every piece between markers.
class DeleteAction final : public ItemAction
{
public:
    using ItemAction::ItemAction;
    void apply(std::string& target) override;
};

} // namespace gw::collect
