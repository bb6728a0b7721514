#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace gw::store {
struct Settings;
struct TextEffect;
} // namespace gw::store

namespace gw::watermark {

class Watermarker;

// Sets the watermark up from the settings: font, size, style and colour, position, text,
// opacity, text effects and texture ("TextureBG.bmp" in the home), and the watermark picture
// (relative to the home) when the text is blank. Returns why the picture could not be used,
// "" when all is well.
std::string configureWatermark(Watermarker& water, const store::Settings& options,
                               const std::filesystem::path& settingsFile, const std::filesystem::path& home);
// The same from values not saved yet (the settings dialog's preview): the font style set and
// the text effect as given.
std::string configureWatermark(Watermarker& water, const store::Settings& options, std::uint8_t style,
                               const store::TextEffect& effect, const std::filesystem::path& home);

} // namespace gw::watermark
