/*
 * Copies options into a watermark control and loads its picture when there is no text to draw. The
 * overload that takes a settings file reads style and effect from it and passes them to the other,
 * so both share one set of assignments. A picture problem comes back as a message, with the other
 * fields already set.
 */
#include "WaterSettings.h"

#include "ImageWaterCtrl.h"
#include "WatermarkError.h"
#include "core/store/IniOptions.h"
#include "core/text/LineList.h"

namespace gw::watermark {

std::string ConfigureWatermark(TImageWaterCtrl& water, const store::TIniOptions& options,
                               const std::filesystem::path& settingsFile, const std::filesystem::path& home)
{
    return ConfigureWatermark(water, options, store::ReadFontStyle(settingsFile, "ImageWaterInfo"),
                              store::ReadFontEffect(settingsFile), home);
}

std::string ConfigureWatermark(TImageWaterCtrl& water, const store::TIniOptions& options, std::uint8_t style,
                               const store::TextEffect& effect, const std::filesystem::path& home)
{
    water.WaterTextFont.Name = options.WaterTextFont;
    water.WaterTextFont.Size = options.TextSize;
    water.WaterTextFont.Color = static_cast<std::uint32_t>(options.TextColor);
    water.WaterTextFont.Style = style;
    water.DrawX = options.WaterX;
    water.DrawY = options.WaterY;
    water.WaterText = options.WaterText;
    water.AlphaNum = options.ImageAlpha;
    water.Align = AlignOfSetting(options.WaterAlign, water.Align);
    water.WaterFont = effect;
    // Reads the effect assigned just above, so it must stay after that line; without a texture the
    // path is empty.
    water.TextureFile = water.WaterFont.Texture ? home / "TextureBG.bmp" : std::filesystem::path();
    // Text wins over a picture: with text, or with no picture named, nothing is loaded.
    water.TextWater = !text::trimmed(options.WaterText).empty();
    if (water.TextWater || options.WaterImage.empty())
        return {};
    const std::filesystem::path picture = std::filesystem::path(options.WaterImage).is_absolute()
        ? std::filesystem::path(options.WaterImage)
        : home / options.WaterImage;
    try {
        // False is reported as a missing file, a WatermarkError by its own text; other exceptions
        // reach the caller.
        if (!water.LoadWaterImage(picture))
            return "the watermark picture " + picture.string() + " does not exist";
    } catch (const WatermarkError& e) {
        return e.what();
    }
    return {};
}

} // namespace gw::watermark
