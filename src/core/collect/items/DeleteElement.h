#pragma once

#include "core/collect/items/ResLibClass.h"

namespace gw::collect {

// "过滤元素": deletes every fixed text (case-sensitive) or every piece between markers.
class TDeleteElement final : public TResLibClass
{
public:
    using TResLibClass::TResLibClass;
    void Apply(std::string& target) override;
};

} // namespace gw::collect
