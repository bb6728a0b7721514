#pragma once

#include <cstdint>
#include <string>

namespace gw::watermark {

// The font of the watermark text: a family name, a size in points, a Windows colour
// (0x00BBGGRR) and a style set (store::FontStyle bits).
struct WaterFontInfo
{
    std::string name = "宋体";
    int Size = 12;
    std::uint32_t Color = 0xFFFFFF;
    std::uint8_t Style = 0;
};

} // namespace gw::watermark
