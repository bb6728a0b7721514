/*
 * Decodes GB text to UTF-8 mainly by table lookup. The first decode() builds the table through
 * instance(), and later calls only read it. decode() copies ASCII directly and looks up two-byte
 * codes; at the first code the table lacks it drops its partial output and lets iconv convert the
 * text from the start.
 */
#include "GbDecoder.h"

#include "IconvCodec.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace gw::charset {

namespace {

const std::string kGb18030 = "GB18030";

} // namespace

GbDecoder::GbDecoder()
{
    iconv_t cd = iconv_open("UTF-8", kGb18030.c_str());
    // Without a converter the table stays all zero, so decode() passes any text with a high byte
    // to IconvCodec.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return;
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        for (int trail = 0x40; trail < 0xFF; ++trail) {
            char in[2] = { static_cast<char>(lead), static_cast<char>(trail) };
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = 2;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
                continue;
            const auto length = static_cast<unsigned int>(outPtr - out);
            // The low three bytes of an entry hold the UTF-8, so longer results stay 0 and are
            // left to iconv.
            if (length < 1 || length > 3)
                continue;
            // For example, D6 D0 decodes to E4 B8 AD and is stored as 0x03ADB8E4 at
            // m_codes[0x55][0x90].
            unsigned int packed = length << 24;
            for (unsigned int i = 0; i < length; ++i)
                packed |= static_cast<unsigned int>(static_cast<unsigned char>(out[i])) << (8 * i);
            m_codes[lead - 0x81][trail - 0x40] = packed;
        }
    }
    iconv_close(cd);
}

const GbDecoder& GbDecoder::instance()
{
    static const GbDecoder decoder;
    return decoder;
}

std::string GbDecoder::decode(std::string_view bytes)
{
    const GbDecoder& table = instance();
    // This upper bound lets the loop write without checks: a pair yields at most three bytes and a
    // single ASCII byte one. Five input bytes reserve 7, enough for two codes and one ASCII byte.
    std::string out(bytes.size() / 2 * 3 + bytes.size() % 2, '\0');
    char* to = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = in + bytes.size();
    while (in < end) {
        // Markup is mostly ASCII: eight bytes at a time while no high bit is set.
        while (end - in >= 8) {
            std::uint64_t word;
            std::memcpy(&word, in, 8);
            if (word & 0x8080808080808080ULL)
                break;
            std::memcpy(to, in, 8);
            in += 8;
            to += 8;
        }
        if (in == end)
            break;
        if (*in < 0x80) {
            *to++ = static_cast<char>(*in++);
            continue;
        }
        unsigned int packed = 0;
        if (end - in >= 2 && in[0] >= 0x81 && in[0] < 0xFF && in[1] >= 0x40 && in[1] < 0xFF)
            packed = table.m_codes[in[0] - 0x81][in[1] - 0x40];
        // A lead byte at the very end of the text also lands here, because it has no trail byte to
        // look up.
        if (packed == 0)
            return IconvCodec::decode(bytes, kGb18030);
        const unsigned int length = packed >> 24;
        for (unsigned int i = 0; i < length; ++i)
            *to++ = static_cast<char>((packed >> (8 * i)) & 0xFF);
        in += 2;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

} // namespace gw::charset
