#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::collect {

// Messages between the script host process and the engine: a count of fields, then each
// field as a 4-byte little-endian length and its bytes.
//   request:  language ("jscript" or "vbscript"), time limit in milliseconds, source, function
//             name, argument 0, argument 1, ...
//   response: status ("ok", "runtime" or "load"), then the result or the error message.
namespace ScriptProtocol {

constexpr std::uint32_t kMaxFieldBytes = 256u * 1024 * 1024;

std::string encode(const std::vector<std::string>& fields);

// Reads one message from a file descriptor; false at end of input or on a malformed message.
bool read(int fd, std::vector<std::string>& fields);
// Writes all bytes, retrying short writes; false when the peer is gone.
bool writeAll(int fd, std::string_view bytes);

} // namespace ScriptProtocol

} // namespace gw::collect
