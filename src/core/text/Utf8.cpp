#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace gw::text {

std::size_t utf8SequenceLength(std::string_view s, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (pos + len > s.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 1;
    for (std::size_t i = 2; i < len; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 1;
    }
    return len;
}

bool isValidUtf8(std::string_view s)
{
    // Every regex pass checks its subject, so runs of ASCII are skipped a word at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    const char* data = s.data();
    const std::size_t size = s.size();
    std::size_t i = 0;
    while (i < size) {
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, data + i, sizeof word);
            if (word & kHighBits)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Common three-byte characters (CJK) without the full range table.
        if (lead >= 0xE1 && lead <= 0xEC && i + 3 <= size && (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80
            && (static_cast<unsigned char>(data[i + 2]) & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const std::size_t len = utf8SequenceLength(s, i);
        if (len == 1)
            return false;
        i += len;
    }
    return true;
}

std::string toValidUtf8(std::string_view s)
{
    if (isValidUtf8(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size() + 16);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = utf8SequenceLength(s, i);
        if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80)
            out += "\xEF\xBF\xBD";
        else
            out.append(s, i, len);
        i += len;
    }
    return out;
}

} // namespace gw::text
