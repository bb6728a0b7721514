#pragma once

#include <string>
#include <string_view>

namespace gw::net {

// Form-value encoding used for every request the suite builds: the bytes of the value (already
// in the forum's charset) one by one; "!$'()*-.0-9@A-Z_a-z" pass, a space becomes "+", every
// other byte "%" and two lower-case hexadecimal digits.
std::string urlEncode(std::string_view bytes);

} // namespace gw::net
