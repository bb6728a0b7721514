#pragma once

#include <string>
#include <string_view>

namespace gw::charset {

// Simplified/Traditional Chinese mapping of UTF-8 text (OpenCC's s2t and t2s tables).
// Text that OpenCC cannot take comes back unchanged.
std::string toTraditional(std::string_view utf8);
std::string toSimplified(std::string_view utf8);

} // namespace gw::charset
