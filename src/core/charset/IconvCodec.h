#pragma once

#include <string>
#include <string_view>

namespace gw::charset {

// Byte conversions through iconv that never fail: input the source charset cannot decode
// becomes U+FFFD (when decoding to UTF-8) and characters the target lacks become "?".
class IconvCodec final
{
public:
    // True when iconv can convert between the name and UTF-8.
    static bool isKnown(const std::string& name);

    // Decodes bytes in the named charset to UTF-8.
    static std::string decode(std::string_view bytes, const std::string& from);
    // What stands for a character the target charset lacks.
    enum class Stand {
        Question, // "?"
        Reference, // an HTML numeric reference ("&#8364;"), for text shown as HTML
    };
    // Encodes UTF-8 text in the named charset; invalid UTF-8 input becomes "?" as well. When
    // replaced is given, it is increased by the number of characters stood in for.
    static std::string encode(std::string_view utf8, const std::string& to, Stand stand = Stand::Question,
                              std::size_t* replaced = nullptr);
};

} // namespace gw::charset
