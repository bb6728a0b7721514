#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::text {

// Strict UTF-8 check: no overlong forms, surrogates or values past U+10FFFF.
bool isValidUtf8(std::string_view s);

// Length of the well-formed character starting at pos, or 1 for a byte that starts none.
std::size_t utf8SequenceLength(std::string_view s, std::size_t pos);

// Characters of UTF-8 text: the bytes that start one.
std::size_t utf8Length(std::string_view s);

// The text with every byte that starts no well-formed character replaced by U+FFFD.
std::string toValidUtf8(std::string_view s);

} // namespace gw::text
