#pragma once

#include <filesystem>
#include <string>

namespace gw::store {
struct TIniOptions;
}

namespace gw::watermark {

class TImageWaterCtrl;

// Sets the watermark up from the settings: font, size, style and colour, position, text,
// opacity, text effects and texture ("TextureBG.bmp" in the home), and the watermark picture
// (relative to the home) when the text is blank. Returns why the picture could not be used,
// "" when all is well.
std::string ConfigureWatermark(TImageWaterCtrl& water, const store::TIniOptions& options,
                               const std::filesystem::path& settingsFile, const std::filesystem::path& home);

} // namespace gw::watermark
