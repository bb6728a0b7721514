#pragma once

#include <string>
#include <string_view>

namespace gw::html {

// Character references (&name; &#123; &#x7B;) replaced by the UTF-8 characters they stand for,
// once; anything that is no known reference stays as written.
std::string decodeEntities(std::string_view text);

// The text of a piece of markup: tags removed, "&nbsp;" dropped, references decoded once.
std::string stripTags(std::string_view markup);

// Where escaped text goes: element text as innerHTML writes it (&, <, > and U+00A0), an
// attribute value as outerHTML writes it (&, " and U+00A0), or either at once (&, <, > and ").
enum class EscapeFor { Text, Attribute, TextOrAttribute };
void appendEscaped(std::string& out, std::string_view text, EscapeFor where);
// Text put into a page of ours, in an element or an attribute.
std::string escapeHtml(std::string_view text);

// The text as an XML CDATA section; a "]]>" inside is split across two sections so the text
// stays whole.
std::string cdataSection(std::string_view text);

// A piece of markup as the one line of text a browser shows for it (a title): tags removed,
// references decoded once, every run of white space (no-break spaces too) one space, trimmed.
std::string textLine(std::string_view markup);

} // namespace gw::html
