#pragma once

#include <string>

namespace gw::text {

// A fresh version-4 GUID as 32 upper-case hexadecimal digits, without separators.
std::string newGuidHex();

} // namespace gw::text
