#pragma once

#include <filesystem>

namespace gw::store {

// The watermark text effect, kept twice in the settings file: under "WaterFontEffect"
// (read by the watermark code, with defaults) and under "WaterEffect" (the settings
// dialog's own keys; a missing key leaves the current value).
struct TextEffect
{
    int Alpha = 100;
    int Blur = 0;
    int Noise = 0;
    int Spray = 0;
    int Angle = 0;
    bool Outline = false;
    bool HorzMirror = false;
    bool VertMirror = false;
    bool Shadow = false;
    int ShadowAlpha = 70;
    int ShadowBlur = 80;
    int ShadowColor = 0x444444;
    int ShadowOffsetX = 2;
    int ShadowOffsetY = 2;
    bool Gradual = false;
    int GradualStartColor = 255;
    int GradualEndColor = 255;
    int GradualStyle = 0;
    bool Texture = false;
    int TextureMode = 0;

    bool operator==(const TextEffect&) const = default;
};

TextEffect ReadFontEffect(const std::filesystem::path& file);
void WriteFontEffect(const TextEffect& effect, const std::filesystem::path& file);
void ReadWaterEffect(const std::filesystem::path& file, TextEffect& effect);
void WriteWaterEffect(const TextEffect& effect, const std::filesystem::path& file);

} // namespace gw::store
