#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// Replaces every element opened by "<" + name and closed by "</" + name + ">" (letters in any
// case) with its content, as regexReplace("(?igmx)<name[^<]*>(.*?)</name>", text, "$1") does:
// the opening tag runs to the last ">" before the next "<", the content to the first closing
// tag, and the search goes on after it. The regex scans the content a character at a time;
// this runs from "<" to "<".
std::string unwrapElements(std::string_view text, std::string_view name);

} // namespace gw::text
