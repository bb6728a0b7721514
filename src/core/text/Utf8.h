#pragma once

#include <cstddef>
#include <string_view>

namespace gw::text {

// Strict UTF-8 check: no overlong forms, surrogates or values past U+10FFFF.
bool isValidUtf8(std::string_view s);

// Length of the well-formed character starting at pos, or 1 for a byte that starts none.
std::size_t utf8SequenceLength(std::string_view s, std::size_t pos);

} // namespace gw::text
