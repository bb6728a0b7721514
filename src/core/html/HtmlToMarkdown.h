#pragma once

#include <string>
#include <string_view>

namespace gw::html {

// An article's HTML as Markdown for a forum that takes Markdown (Discourse): paragraphs,
// headings, bold and italic, links, pictures, lists, quotes, code and rules; scripts and styles
// dropped, other tags give way to their text. Text that Markdown or HTML would read as markup is
// escaped, so it shows as it stood.
std::string htmlToMarkdown(std::string_view html);

} // namespace gw::html
