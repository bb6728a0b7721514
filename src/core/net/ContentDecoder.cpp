/*
 * Unpacks gzip and deflate bodies with zlib under a size cap. decodeAnswer tries gzip first and
 * then, if the header names deflate, inflateBody; both end in inflateWith, which differs only in
 * the window bits it is given. Output is gathered in a local string and handed over only once the
 * stream is complete, so a failed try leaves the caller's data as it was and another format can be
 * tried.
 */
#include "ContentDecoder.h"

#include <zlib.h>

namespace gw::net {

namespace {

// windowBits: 16+15 gzip, 15 zlib, -15 raw deflate.
Decoding inflateWith(std::string_view raw, int windowBits, std::size_t maxBytes, std::string& out)
{
    z_stream stream {};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return Decoding::NotEncoded;
    std::string decoded;
    char buffer[32768];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&stream);
            return Decoding::NotEncoded; // damaged or cut short: the raw body is used
        }
        decoded.append(buffer, sizeof buffer - stream.avail_out);
        // Checked after each block, so a small body that expands hugely is dropped at most one
        // 32768-byte buffer past the cap. Exactly maxBytes is still accepted.
        if (decoded.size() > maxBytes) {
            inflateEnd(&stream);
            return Decoding::TooLarge;
        }
        // A full buffer proves nothing, as zlib may hold more output, so the loop goes round
        // again; room left over with no input means the data was cut short.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            return Decoding::NotEncoded; // input ended before the stream did
        }
    }
    inflateEnd(&stream);
    out = std::move(decoded);
    return Decoding::Decoded;
}

} // namespace

Decoding gunzip(std::string_view raw, std::size_t maxBytes, std::string& out)
{
    // A gzip header takes 10 bytes and the trailer 8, so nothing shorter than 18 can be valid. The
    // casts matter where char is signed, as 0x8B would compare as negative.
    if (raw.size() < 18 || static_cast<unsigned char>(raw[0]) != 0x1F || static_cast<unsigned char>(raw[1]) != 0x8B
        || raw[2] != 8)
        return Decoding::NotEncoded;
    return inflateWith(raw, 16 + MAX_WBITS, maxBytes, out);
}

Decoding inflateBody(std::string_view raw, std::size_t maxBytes, std::string& out)
{
    const Decoding zlib = inflateWith(raw, MAX_WBITS, maxBytes, out);
    // TooLarge is final as well: the data was a zlib stream, and reading it again as raw deflate
    // would serve nothing.
    if (zlib != Decoding::NotEncoded)
        return zlib;
    return inflateWith(raw, -MAX_WBITS, maxBytes, out);
}

Decoding decodeAnswer(std::string& body, std::string_view contentEncoding, std::size_t maxBytes)
{
    std::string decoded;
    Decoding decoding = gunzip(body, maxBytes, decoded);
    if (decoding == Decoding::NotEncoded && contentEncoding == "deflate")
        decoding = inflateBody(body, maxBytes, decoded);
    // gunzip and inflateBody read from body through a view, so it is replaced only now that they
    // are done with it.
    if (decoding == Decoding::Decoded)
        body = std::move(decoded);
    return decoding;
}

} // namespace gw::net
