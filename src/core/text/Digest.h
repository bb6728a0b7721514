#pragma once

#include <string>
#include <string_view>

namespace gw::text {

// The MD5 digest of the bytes as 32 upper-case hexadecimal digits, as the server-side plugins
// compare key codes.
std::string md5Hex(std::string_view bytes);
// The SHA-256 digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
// The bytes in base64 (RFC 4648, with padding, no line breaks).
std::string base64(std::string_view bytes);

} // namespace gw::text
