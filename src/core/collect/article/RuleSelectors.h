#pragma once

#include "core/model/Rule.h"

#include <optional>
#include <string>

namespace gw::collect {

// The first of a rule's marker fields whose selector does not parse, named with where it
// stopped ("标题起始字符串：选择器第 7 个字符：…"); empty when every selector parses. A rule is
// refused with it when saved, so a run never meets a broken selector.
std::optional<std::string> selectorProblem(const model::Rule& rule);

} // namespace gw::collect
