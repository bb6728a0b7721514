#include "UrlEncoding.h"

#include <array>
#include <cstring>

namespace gw::net {

std::string urlEncode(std::string_view bytes)
{
    // Post bodies carry whole articles: written straight into a buffer of the largest size.
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain {};
        for (int c = 0; c < 256; ++c)
            plain[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        for (const char c : std::string_view("!$'()*-.@_"))
            plain[static_cast<unsigned char>(c)] = true;
        return plain;
    }();
    std::string out(bytes.size() * 3, '\0');
    char* to = out.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (kPlain[b]) {
            *to++ = c;
        } else if (b == ' ') {
            *to++ = '+';
        } else {
            *to++ = '%';
            *to++ = kHex[b >> 4];
            *to++ = kHex[b & 0x0F];
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

} // namespace gw::net
