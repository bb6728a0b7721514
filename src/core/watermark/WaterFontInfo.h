#pragma once

#include <cstdint>
#include <string>

namespace gw::watermark {

// The font of the watermark text: a family name, a size in points, a Windows colour
// (0x00BBGGRR) and a style set (store::FontStyle bits).
struct WaterFontInfo
{
    std::string name = "宋体";
    int size = 12;
    std::uint32_t color = 0xFFFFFF;
    std::uint8_t style = 0;
};

} // namespace gw::watermark
