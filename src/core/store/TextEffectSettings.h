#pragma once

#include <filesystem>

namespace gw::store {

// The watermark text effect, kept twice in the settings file: under "WaterFontEffect"
// (read by the watermark code, with defaults) and under "WaterEffect" (the settings
// dialog's own keys; a missing key leaves the current value).
struct TextEffect
{
    int alpha = 100;
    int blur = 0;
    int noise = 0;
    int spray = 0;
    int angle = 0;
    bool outline = false;
    bool horzMirror = false;
    bool vertMirror = false;
    bool shadow = false;
    int shadowAlpha = 70;
    int shadowBlur = 80;
    int shadowColor = 0x444444;
    int shadowOffsetX = 2;
    int shadowOffsetY = 2;
    bool gradual = false;
    int gradualStartColor = 255;
    int gradualEndColor = 255;
    int gradualStyle = 0;
    bool texture = false;
    int textureMode = 0;

    bool operator==(const TextEffect&) const = default;
};

TextEffect readFontEffect(const std::filesystem::path& file);
void writeFontEffect(const TextEffect& effect, const std::filesystem::path& file);
void readWaterEffect(const std::filesystem::path& file, TextEffect& effect);
void writeWaterEffect(const TextEffect& effect, const std::filesystem::path& file);

} // namespace gw::store
