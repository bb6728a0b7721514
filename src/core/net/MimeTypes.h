#pragma once

#include <string>
#include <string_view>

namespace gw::net {

// The file extension (without the dot) usually given to a MIME type: a built-in table of the
// types attachments come as, then /etc/mime.types. Empty when unknown, and for
// application/octet-stream, which says nothing about the file.
std::string extensionOfMimeType(std::string_view contentType);

// The extension of an address's last path segment, without the dot; empty when none.
std::string extensionOfUrl(std::string_view url);

} // namespace gw::net
