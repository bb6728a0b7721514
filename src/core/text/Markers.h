#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// R(M): a marker copied from a page, as a pattern fragment. Pattern characters match
// themselves and the wildcard "{*}" matches any run of characters, line breaks included.
std::string markerPattern(std::string_view marker);

// Q(T): the text as a literal pattern; "{*}" is not special here.
std::string quoteLiteral(std::string_view text);

// "(?igs)" R(start) "(.*?)" R(end): case-insensitive, spanning lines, shortest piece between.
std::string pairPattern(std::string_view start, std::string_view end);

} // namespace gw::text
