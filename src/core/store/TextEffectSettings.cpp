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
    EffectKey { &TextEffect::ShadowAlpha, "Shadow-Alpha", "ShadowAlpha" },
    EffectKey { &TextEffect::ShadowBlur, "Shadow-Blur", "ShadowBlur" },
    EffectKey { &TextEffect::ShadowOffsetX, "Shadow-OffsetX", "ShadowOffsetX" },
    EffectKey { &TextEffect::ShadowOffsetY, "Shadow-OffsetY", "ShadowOffsetY" },
    EffectKey { &TextEffect::ShadowColor, "Shadow-Color", "ShadowColor" },
    EffectKey { &TextEffect::Shadow, "Shadow-Enabled", "Shadow" },
    EffectKey { &TextEffect::Gradual, "Gradual-Enabled", "Gradual" },
    EffectKey { &TextEffect::GradualStyle, "Gradual-Style", "GradualStyle" },
    EffectKey { &TextEffect::GradualStartColor, "Gradual-StartColor", "GradualStartColor" },
    EffectKey { &TextEffect::GradualEndColor, "Gradual-EndColor", "GradualEndColor" },
    EffectKey { &TextEffect::Texture, "Texture-Enabled", "Texture" },
    EffectKey { &TextEffect::TextureMode, "Texture-Mode", "TextureMode" },
    EffectKey { &TextEffect::Blur, "Effect-Blur", "Blur" },
    EffectKey { &TextEffect::Alpha, "Effect-Alpha", "Alpha" },
    EffectKey { &TextEffect::Angle, "Effect-Angle", "Angle" },
    EffectKey { &TextEffect::Noise, "Effect-Noise", "Noise" },
    EffectKey { &TextEffect::Spray, "Effect-Spray", "Spray" },
    EffectKey { &TextEffect::Outline, "Effect-Outline", "Outline" },
    EffectKey { &TextEffect::HorzMirror, "Effect-HorzMirror", "HorzMirror" },
    EffectKey { &TextEffect::VertMirror, "Effect-VertMirror", "VertMirror" },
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

TextEffect ReadFontEffect(const std::filesystem::path& file)
{
    TextEffect effect;
    readSection(IniFile::load(file), "WaterFontEffect", true, effect);
    return effect;
}

void WriteFontEffect(const TextEffect& effect, const std::filesystem::path& file)
{
    writeSection(effect, file, "WaterFontEffect", true);
}

void ReadWaterEffect(const std::filesystem::path& file, TextEffect& effect)
{
    readSection(IniFile::load(file), "WaterEffect", false, effect);
}

void WriteWaterEffect(const TextEffect& effect, const std::filesystem::path& file)
{
    writeSection(effect, file, "WaterEffect", false);
}

} // namespace gw::store
