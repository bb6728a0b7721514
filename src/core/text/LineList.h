#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::text {

// Line lists separate items by CR LF. Reading also accepts a bare CR or LF (texts pasted or
// stored by other tools); a final line break does not start an empty item.
std::vector<std::string> splitLines(std::string_view text);
std::string joinLines(const std::vector<std::string>& lines);

// True when the text holds nothing but blanks and control characters.
bool isBlank(std::string_view text);
std::string_view trimmed(std::string_view text);

} // namespace gw::text
