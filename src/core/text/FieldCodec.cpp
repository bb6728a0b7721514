#include "FieldCodec.h"

namespace gw::text {

namespace {

constexpr std::uint16_t kA = 0x58BF;
constexpr std::uint16_t kB = 0xCE6D;

// In unsigned 32-bit arithmetic: the 16-bit operands would otherwise become ints and the
// product overflow them (undefined) for most states.
std::uint16_t nextState(std::uint16_t state, std::uint8_t c)
{
    const std::uint32_t product = (static_cast<std::uint32_t>(state) + c) * kB;
    return static_cast<std::uint16_t>(kA - product);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes pairs up to the first malformed one; reports whether the whole text was well formed.
bool decodeInto(std::uint16_t state, std::string_view hex, std::string& out)
{
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        const int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        const auto x = static_cast<std::uint8_t>(hi * 16 + lo);
        const auto key = static_cast<std::uint8_t>(state >> 8);
        if (x == key) {
            out += static_cast<char>(x);
            state = nextState(state, 0);
        } else if (x == 0) {
            // Only ever written for a zero byte (see encode).
            out += '\0';
            state = nextState(state, key);
        } else {
            out += static_cast<char>(x ^ key);
            state = nextState(state, x);
        }
    }
    return hex.size() % 2 == 0;
}

} // namespace

std::string FieldCodec::encode(std::string_view plain) const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(plain.size() * 2, '\0');
    char* cursor = out.data();
    std::uint16_t state = m_seed;
    for (const char ch : plain) {
        const auto b = static_cast<std::uint8_t>(ch);
        const auto key = static_cast<std::uint8_t>(state >> 8);
        const auto c = static_cast<std::uint8_t>(b ^ key);
        std::uint8_t written = c;
        if (c == 0) {
            written = b;
        } else if (b == 0) {
            // A zero byte would scramble to the key itself, which already stands for the byte
            // equal to the key; 00 is never written otherwise, so it marks the zero byte.
            written = 0;
        }
        *cursor++ = kDigits[written >> 4];
        *cursor++ = kDigits[written & 0x0F];
        state = nextState(state, c);
    }
    return out;
}

std::optional<std::string> FieldCodec::tryDecode(std::string_view hex) const
{
    std::string out;
    if (!decodeInto(m_seed, hex, out))
        return std::nullopt;
    return out;
}

std::string FieldCodec::decode(std::string_view hex) const
{
    std::string out;
    decodeInto(m_seed, hex, out);
    return out;
}

} // namespace gw::text
