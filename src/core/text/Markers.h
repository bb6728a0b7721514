#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// R(M): a marker copied from a page, as a pattern fragment. Pattern characters match
// themselves and the wildcard "{*}" matches any run of characters, line breaks included.
std::string MarkerPattern(std::string_view marker);

// Q(T): the text as a literal pattern; "{*}" is not special here.
std::string QuoteLiteral(std::string_view text);

// "(?igs)" R(start) "(.*?)" R(end): case-insensitive, spanning lines, shortest piece between.
std::string PairPattern(std::string_view start, std::string_view end);

} // namespace gw::text
