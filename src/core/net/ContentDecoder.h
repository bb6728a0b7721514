#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gw::net {

// Response bodies as the tasks decode them. Each returns Decoded when out holds the decoded
// body, NotEncoded when the input is not (or not validly) encoded (out is left alone), and
// TooLarge when decoding would pass the size cap.
enum class Decoding { Decoded, NotEncoded, TooLarge };

// gzip, recognised by its magic bytes whatever the headers say.
Decoding gunzip(std::string_view raw, std::size_t maxBytes, std::string& out);
// "deflate" as servers send it: a zlib stream, or raw deflate data.
Decoding inflateBody(std::string_view raw, std::size_t maxBytes, std::string& out);

// A GET answer as the suite reads it: gzip recognised by its magic whatever the headers say,
// deflate by its Content-Encoding; anything else, or a damaged stream, stays raw.
Decoding decodeAnswer(std::string& body, std::string_view contentEncoding, std::size_t maxBytes);

} // namespace gw::net
