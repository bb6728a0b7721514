#pragma once

#include <cstddef>
#include <string_view>

namespace gw::text {

// The first place at or after from where find occurs, ASCII letters compared without case;
// npos when none. Candidates come from a byte of find that has no case, by memchr.
std::size_t findAsciiNoCase(std::string_view text, std::string_view find, std::size_t from);

} // namespace gw::text
