#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::text {

// The reversible field encoding of stored replacement lists, token values and two settings:
// a keyed byte scramble written as upper-case hexadecimal. It only keeps "=" and line breaks
// out of name/value lists; it is not protection for secrets.
class FieldCodec final
{
public:
    static constexpr std::uint16_t kRuleSeed = 0x6B2D;
    static constexpr std::uint16_t kSettingsSeed = 0x3C91;

    explicit constexpr FieldCodec(std::uint16_t seed)
        : m_seed(seed)
    {
    }

    static FieldCodec rules() { return FieldCodec(kRuleSeed); }
    static FieldCodec settings() { return FieldCodec(kSettingsSeed); }

    std::string encode(std::string_view plain) const;
    // Empty when the text is not an even-length run of hexadecimal digits.
    std::optional<std::string> tryDecode(std::string_view hex) const;
    // Lenient form for stored data: a malformed text decodes as far as it is well formed.
    std::string decode(std::string_view hex) const;

private:
    std::uint16_t m_seed;
};

} // namespace gw::text
