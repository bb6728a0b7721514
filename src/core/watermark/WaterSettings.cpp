/*
 * Copies the stored settings into a Watermarker and decides between text and picture. The first
 * overload reads the font style and effect from the settings file and hands them to the second,
 * which does the work. An empty result means no complaint; otherwise it is a message about the
 * watermark picture.
 */
#include "WaterSettings.h"

#include "WatermarkError.h"
#include "Watermarker.h"
#include "core/store/Settings.h"
#include "core/text/LineList.h"

namespace gw::watermark {

std::string configureWatermark(Watermarker& water, const store::Settings& options,
                               const std::filesystem::path& settingsFile, const std::filesystem::path& home)
{
    return configureWatermark(water, options, store::readFontStyle(settingsFile, "ImageWaterInfo"),
                              store::readFontEffect(settingsFile), home);
}

std::string configureWatermark(Watermarker& water, const store::Settings& options, std::uint8_t style,
                               const store::TextEffect& effect, const std::filesystem::path& home)
{
    water.watermarkFont.name = options.watermarkFont;
    water.watermarkFont.size = options.textSize;
    water.watermarkFont.color = static_cast<std::uint32_t>(options.textColor);
    water.watermarkFont.style = style;
    water.drawX = options.watermarkX;
    water.drawY = options.watermarkY;
    water.watermarkText = options.watermarkText;
    water.alphaNum = options.imageAlpha;
    // A number outside the table keeps the position the Watermarker already had.
    water.align = alignOfSetting(options.watermarkAlign, water.align);
    water.textEffect = effect;
    water.textureFile = water.textEffect.texture ? home / "TextureBG.bmp" : std::filesystem::path();
    // A text of blanks alone counts as none, but watermarkText itself is kept untrimmed.
    water.textWater = !text::trimmed(options.watermarkText).empty();
    // Text wins over a picture, which is then not even loaded.
    if (water.textWater || options.watermarkImage.empty())
        return {};
    const std::filesystem::path picture = std::filesystem::path(options.watermarkImage).is_absolute()
        ? std::filesystem::path(options.watermarkImage)
        : home / options.watermarkImage;
    try {
        if (!water.loadWaterImage(picture))
            return "the watermark picture " + picture.string() + " does not exist";
    } catch (const WatermarkError& e) {
        // An unreadable picture is reported like a missing one, as a returned message, after the
        // other settings have been applied.
        return e.what();
    }
    return {};
}

} // namespace gw::watermark
