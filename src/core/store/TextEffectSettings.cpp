#include "TextEffectSettings.h"

#include "IniFile.h"

#include <array>
#include <variant>

namespace gw::store {

namespace {

struct EffectKey
{
    std::variant<int TextEffect::*, bool TextEffect::*> member;
    const char* fontEffectKey; // in [WaterFontEffect]
    const char* waterEffectKey; // in [WaterEffect]
};

const std::array kKeys = {
    EffectKey { &TextEffect::shadowAlpha, "Shadow-Alpha", "ShadowAlpha" },
    EffectKey { &TextEffect::shadowBlur, "Shadow-Blur", "ShadowBlur" },
    EffectKey { &TextEffect::shadowOffsetX, "Shadow-OffsetX", "ShadowOffsetX" },
    EffectKey { &TextEffect::shadowOffsetY, "Shadow-OffsetY", "ShadowOffsetY" },
    EffectKey { &TextEffect::shadowColor, "Shadow-Color", "ShadowColor" },
    EffectKey { &TextEffect::shadow, "Shadow-Enabled", "Shadow" },
    EffectKey { &TextEffect::gradual, "Gradual-Enabled", "Gradual" },
    EffectKey { &TextEffect::gradualStyle, "Gradual-Style", "GradualStyle" },
    EffectKey { &TextEffect::gradualStartColor, "Gradual-StartColor", "GradualStartColor" },
    EffectKey { &TextEffect::gradualEndColor, "Gradual-EndColor", "GradualEndColor" },
    EffectKey { &TextEffect::texture, "Texture-Enabled", "Texture" },
    EffectKey { &TextEffect::textureMode, "Texture-Mode", "TextureMode" },
    EffectKey { &TextEffect::blur, "Effect-Blur", "Blur" },
    EffectKey { &TextEffect::alpha, "Effect-Alpha", "Alpha" },
    EffectKey { &TextEffect::angle, "Effect-Angle", "Angle" },
    EffectKey { &TextEffect::noise, "Effect-Noise", "Noise" },
    EffectKey { &TextEffect::spray, "Effect-Spray", "Spray" },
    EffectKey { &TextEffect::outline, "Effect-Outline", "Outline" },
    EffectKey { &TextEffect::horzMirror, "Effect-HorzMirror", "HorzMirror" },
    EffectKey { &TextEffect::vertMirror, "Effect-VertMirror", "VertMirror" },
};

// Reads each key into the effect; missing keys keep what the effect already holds.
void readSection(const IniFile& ini, const char* section, bool fontEffectKeys, TextEffect& effect)
{
    for (const auto& k : kKeys) {
        const char* key = fontEffectKeys ? k.fontEffectKey : k.waterEffectKey;
        if (const auto* number = std::get_if<int TextEffect::*>(&k.member))
            effect.*(*number) = ini.readInteger(section, key, effect.*(*number));
        else
            effect.*std::get<bool TextEffect::*>(k.member)
                = ini.readBool(section, key, effect.*std::get<bool TextEffect::*>(k.member));
    }
}

void writeSection(const TextEffect& effect, const std::filesystem::path& file, const char* section, bool fontEffectKeys)
{
    IniFile ini = IniFile::load(file);
    for (const auto& k : kKeys) {
        const char* key = fontEffectKeys ? k.fontEffectKey : k.waterEffectKey;
        if (const auto* number = std::get_if<int TextEffect::*>(&k.member))
            ini.writeInteger(section, key, effect.*(*number));
        else
            ini.writeBool(section, key, effect.*std::get<bool TextEffect::*>(k.member));
    }
    ini.save(file);
}

} // namespace

TextEffect readFontEffect(const std::filesystem::path& file)
{
    TextEffect effect;
    readSection(IniFile::load(file), "WaterFontEffect", true, effect);
    return effect;
}

void writeFontEffect(const TextEffect& effect, const std::filesystem::path& file)
{
    writeSection(effect, file, "WaterFontEffect", true);
}

void readWaterEffect(const std::filesystem::path& file, TextEffect& effect)
{
    readSection(IniFile::load(file), "WaterEffect", false, effect);
}

void writeWaterEffect(const TextEffect& effect, const std::filesystem::path& file)
{
    writeSection(effect, file, "WaterEffect", false);
}

} // namespace gw::store
