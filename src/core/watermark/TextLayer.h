#pragma once

// Inside the watermark code only: the one header besides the .cpp files that sees Magick++.
#include "WaterFontInfo.h"
#include "core/store/TextEffectSettings.h"

#include <Magick++.h>

#include <filesystem>
#include <string>

namespace gw::watermark {

// A Windows colour (0x00BBGGRR).
Magick::ColorRGB colorOfWindows(std::uint32_t color);

// Multiplies the opacity of every pixel by factor (0 to 1).
void scaleOpacity(Magick::Image& image, double factor);

// Draws the text anti-aliased on a transparent layer just big enough for it and its effects
// (shadow, gradient or texture fill, outline, blur, noise, spray, mirroring, rotation,
// opacity). texture is the picture a texture fill tiles ("" for none). Throws WatermarkError
// when no font can be found.
Magick::Image renderTextLayer(const std::string& text, const WaterFontInfo& font, const store::TextEffect& effect,
                              const std::filesystem::path& texture);

} // namespace gw::watermark
