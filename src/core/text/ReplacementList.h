#pragma once

#include "core/model/Replacement.h"

#include <string>
#include <string_view>
#include <vector>

namespace gw::text {

// Stored regular-expression replacement lists: each line is E(pattern) "=" E(replacement)
// with the rule seed, applied in line order. A pattern appears once: a later line for the
// same pattern replaces the earlier line's replacement and keeps the earlier position.
std::vector<model::Replacement> readReplacementList(std::string_view text);
std::string writeReplacementList(const std::vector<model::Replacement>& items);

// Sets one pattern's replacement in an encoded list; an empty replacement removes the line.
std::string setReplacement(std::string_view text, std::string_view pattern, std::string_view replacement);

} // namespace gw::text
