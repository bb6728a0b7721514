#pragma once

#include <string>
#include <string_view>

namespace gw::html {

// Character references (&name; &#123; &#x7B;) replaced by the UTF-8 characters they stand for,
// once; anything that is no known reference stays as written.
std::string decodeEntities(std::string_view text);

// The text of a piece of markup: tags removed, "&nbsp;" dropped, references decoded once.
std::string stripTags(std::string_view markup);

// A piece of markup as the one line of text a browser shows for it (a title): tags removed,
// references decoded once, every run of white space (no-break spaces too) one space, trimmed.
std::string textLine(std::string_view markup);

} // namespace gw::html
