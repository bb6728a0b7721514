#include "WaterSettings.h"

#include "ImageWaterCtrl.h"
#include "WatermarkError.h"
#include "core/store/IniOptions.h"
#include "core/text/LineList.h"

namespace gw::watermark {

std::string ConfigureWatermark(Watermarker& water, const store::Settings& options,
                               const std::filesystem::path& settingsFile, const std::filesystem::path& home)
{
    return ConfigureWatermark(water, options, store::ReadFontStyle(settingsFile, "ImageWaterInfo"),
                              store::ReadFontEffect(settingsFile), home);
}

std::string ConfigureWatermark(Watermarker& water, const store::Settings& options, std::uint8_t style,
                               const store::TextEffect& effect, const std::filesystem::path& home)
{
    water.watermarkFont.name = options.watermarkFont;
    water.watermarkFont.Size = options.textSize;
    water.watermarkFont.Color = static_cast<std::uint32_t>(options.textColor);
    water.watermarkFont.Style = style;
    water.DrawX = options.watermarkX;
    water.DrawY = options.watermarkY;
    water.watermarkText = options.watermarkText;
    water.AlphaNum = options.imageAlpha;
    water.Align = AlignOfSetting(options.watermarkAlign, water.Align);
    water.textEffect = effect;
    water.TextureFile = water.textEffect.Texture ? home / "TextureBG.bmp" : std::filesystem::path();
    water.TextWater = !text::trimmed(options.watermarkText).empty();
    if (water.TextWater || options.watermarkImage.empty())
        return {};
    const std::filesystem::path picture = std::filesystem::path(options.watermarkImage).is_absolute()
        ? std::filesystem::path(options.watermarkImage)
        : home / options.watermarkImage;
    try {
        if (!water.LoadWaterImage(picture))
            return "the watermark picture " + picture.string() + " does not exist";
    } catch (const WatermarkError& e) {
        return e.what();
    }
    return {};
}

} // namespace gw::watermark
