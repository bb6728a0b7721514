#pragma once

#include "core/collect/items/ItemAction.h"

namespace gw::collect {

// "替换元素": replaces a fixed text, or a piece found by markers, in the target.
class ReplaceAction final : public ItemAction
{
public:
    using ItemAction::ItemAction;
    void apply(std::string& target) override;
};

} // namespace gw::collect
