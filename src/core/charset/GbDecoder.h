#pragma once

#include <string>
#include <string_view>

namespace gw::charset {

// GBK and GB18030 pages to UTF-8 by a table of the two-byte codes, read once from iconv.
// Text with anything else in it (four-byte codes, stray or damaged bytes) goes to iconv
// whole, so the result is always exactly iconv's.
class GbDecoder final
{
public:
    static std::string decode(std::string_view bytes);

private:
    GbDecoder();
    static const GbDecoder& instance();

    static constexpr int kTrailCount = 0xFF - 0x40;
    // UTF-8 of each code, packed little-endian with its length in the top byte; 0 = none.
    unsigned int m_codes[0xFF - 0x81][kTrailCount] = {};
};

} // namespace gw::charset
