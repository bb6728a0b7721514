#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// Resolves a link against the address of the page it was found on, as a browser does
// (RFC 3986 reference resolution with the WHATWG leniencies pages depend on: surrounding
// blanks and embedded line breaks dropped, "\" as "/" and "http:foo" as relative on web
// addresses). Query and fragment stay as written; nothing is escaped or unescaped.
// An absolute link comes back as it is. Long results are never cut.
std::string ResolveURL(std::string_view base, std::string_view relative);

} // namespace gw::text
