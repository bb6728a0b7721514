#pragma once

#include <string>
#include <string_view>

namespace gw::html {

// Character references (&name; &#123; &#x7B;) replaced by the UTF-8 characters they stand for,
// once; anything that is no known reference stays as written.
std::string DecodeEntities(std::string_view text);

} // namespace gw::html
