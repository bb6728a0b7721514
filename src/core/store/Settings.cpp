#include "Settings.h"

#include "Home.h"
#include "IniFile.h"
#include "SecretBox.h"
#include "core/text/AsciiCase.h"
#include "core/text/FieldCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <variant>

namespace gw::store {

namespace {

enum class Stored { Plain, Encoded, Protected };

struct Setting
{
    const char* section;
    const char* key;
    std::variant<int Settings::*, bool Settings::*, std::string Settings::*> member;
    std::variant<int, bool, const char*> fallback;
    Stored stored = Stored::Plain;
};

// Every key of the settings file, section by section in file order, with its default.
const std::array kSettings = {
    Setting { "SysConf", "ThreadMax", &Settings::threadMax, 1 },
    Setting { "SysConf", "DebugMode", &Settings::debugMode, false },
    Setting { "SysConf", "Skin", &Settings::skin, "MSN.skn" },
    Setting { "SysConf", "DownDelay", &Settings::downDelay, 0 },
    Setting { "SysConf", "PostDelay", &Settings::postDelay, 0 },
    Setting { "SysConf", "RequestTimeout", &Settings::requestTimeout, 15 },
    Setting { "QuickShare", "PluginID", &Settings::pluginId, 23 },
    Setting { "QuickShare", "RoulerID", &Settings::shareRuleId, 24 },
    Setting { "QuickShare", "UserName", &Settings::userName, "" },
    Setting { "QuickShare", "UserPassWord", &Settings::userPassword, "", Stored::Protected },
    Setting { "QuickShare", "Cookies", &Settings::cookies, "", Stored::Encoded },
    Setting { "QuickShare", "CookieDate", &Settings::cookieDate, "" },
    Setting { "GWMON", "AutoDownload", &Settings::autoDownload, false },
    Setting { "GWMON", "ScoutList", &Settings::scoutList, "", Stored::Encoded },
    Setting { "GWMON", "AutoScout", &Settings::autoScout, false },
    Setting { "GWMON", "ScoutDelay", &Settings::scoutDelay, 600000 },
    Setting { "GWMON", "UpLoadDelay", &Settings::uploadDelay, 600000 },
    Setting { "GWMON", "AutoUpload", &Settings::autoUpload, false },
    Setting { "GWMON", "DownLoadDelay", &Settings::downloadDelay, 600000 },
    Setting { "GWMON", "UploadCanResume", &Settings::uploadCanResume, false },
    Setting { "GWMON", "DownloadTries", &Settings::downloadTries, 5 },
    Setting { "GWMON", "RetryDelay", &Settings::retryDelay, 300 },
    Setting { "GWMON", "ResourcePage", &Settings::resourcePage, "miniindex.htm" },
    Setting { "ImageWaterInfo", "WaterSwitch", &Settings::watermarkOn, false },
    Setting { "ImageWaterInfo", "WaterText", &Settings::watermarkText, "" },
    Setting { "ImageWaterInfo", "WaterTextFont", &Settings::watermarkFont, "宋体" },
    Setting { "ImageWaterInfo", "WaterX", &Settings::watermarkX, 0 },
    Setting { "ImageWaterInfo", "WaterY", &Settings::watermarkY, 0 },
    Setting { "ImageWaterInfo", "WaterImage", &Settings::watermarkImage, "" },
    Setting { "ImageWaterInfo", "WaterAlign", &Settings::watermarkAlign, 0 },
    Setting { "ImageWaterInfo", "ImageAlpha", &Settings::imageAlpha, 100 },
    Setting { "ImageWaterInfo", "TextSize", &Settings::textSize, 12 },
    Setting { "ImageWaterInfo", "TextColor", &Settings::textColor, 268435455 },
    Setting { "ImageWaterInfo", "JpgComp", &Settings::jpegQuality, 50 },
    Setting { "Update", "BaseURL", &Settings::updateUrl, "" },
    Setting { "Update", "PublicKey", &Settings::updatePublicKey, "" },
    Setting { "Update", "CAFile", &Settings::updateCaFile, "" },
    Setting { "Update", "VersionURL", &Settings::versionUrl, "" },
    Setting { "Collector", "NewsFeed", &Settings::newsFeed, "" },
    Setting { "Collector", "HelpURL", &Settings::helpUrl, "" },
    Setting { "Collector", "SimilarBits", &Settings::similarBits, 7 },
    Setting { "Collector", "SimilarDays", &Settings::similarDays, 7 },
    Setting { "Collector", "Chromium", &Settings::chromium, "" },
    Setting { "Collector", "Language", &Settings::language, "" },
    // An address may hold a password: stored encrypted, like the other secrets.
    Setting { "Database", "URL", &Settings::databaseUrl, "", Stored::Protected },
    Setting { "Database", "ClaimTimeout", &Settings::claimTimeout, 600 },
    Setting { "Database", "SyncEveryCommit", &Settings::syncEveryCommit, false },
};

constexpr std::array<const char*, 4> kStyleNames = { "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" };

std::string decodeStored(const std::string& value, Stored stored)
{
    switch (stored) {
    case Stored::Encoded:
        return text::FieldCodec::settings().decode(value);
    case Stored::Protected:
        return SecretBox::reveal(value);
    case Stored::Plain:
        break;
    }
    return value;
}

std::string encodeStored(const std::string& value, Stored stored)
{
    switch (stored) {
    case Stored::Encoded:
        return text::FieldCodec::settings().encode(value);
    case Stored::Protected:
        return SecretBox::protect(value);
    case Stored::Plain:
        break;
    }
    return value;
}

void load(Settings& options, const IniFile& ini)
{
    for (const auto& s : kSettings) {
        if (const auto* number = std::get_if<int Settings::*>(&s.member))
            options.*(*number) = ini.readInteger(s.section, s.key, std::get<int>(s.fallback));
        else if (const auto* flag = std::get_if<bool Settings::*>(&s.member))
            options.*(*flag) = ini.readBool(s.section, s.key, std::get<bool>(s.fallback));
        else
            options.*std::get<std::string Settings::*>(s.member)
                = decodeStored(ini.readString(s.section, s.key, std::get<const char*>(s.fallback)), s.stored);
    }
}

} // namespace

Settings defaultOptions()
{
    Settings options;
    load(options, IniFile {});
    return options;
}

void loadOptions(Settings& options, const std::filesystem::path& file)
{
    load(options, IniFile::load(file));
}

void saveOptions(const Settings& options, const std::filesystem::path& file)
{
    IniFile ini = IniFile::load(file);
    for (const auto& s : kSettings) {
        if (const auto* number = std::get_if<int Settings::*>(&s.member))
            ini.writeInteger(s.section, s.key, options.*(*number));
        else if (const auto* flag = std::get_if<bool Settings::*>(&s.member))
            ini.writeBool(s.section, s.key, options.*(*flag));
        else
            ini.write(s.section, s.key, encodeStored(options.*std::get<std::string Settings::*>(s.member), s.stored));
    }
    ini.save(file);
}

std::vector<std::pair<std::string, std::string>> describeOptions(const Settings& options)
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& s : kSettings) {
        std::string value;
        if (const auto* number = std::get_if<int Settings::*>(&s.member))
            value = std::to_string(options.*(*number));
        else if (const auto* flag = std::get_if<bool Settings::*>(&s.member))
            value = options.*(*flag) ? "1" : "0";
        else
            value = options.*std::get<std::string Settings::*>(s.member);
        if (s.stored == Stored::Protected && !value.empty())
            value = "****";
        lines.emplace_back(std::string(s.section) + "." + s.key, value);
    }
    return lines;
}

void setOption(const std::filesystem::path& file, const std::string& name, const std::string& value)
{
    const auto setting = std::find_if(kSettings.begin(), kSettings.end(), [&](const Setting& s) {
        return text::equalsNoCase(std::string(s.section) + "." + s.key, name);
    });
    if (setting == kSettings.end())
        throw std::invalid_argument("unknown setting " + name + " (gw settings show lists them)");
    IniFile ini = IniFile::load(file);
    if (std::holds_alternative<int Settings::*>(setting->member)) {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (value.empty() || error != std::errc() || end != value.data() + value.size())
            throw std::invalid_argument(name + " takes a whole number, not \"" + value + "\"");
        ini.writeInteger(setting->section, setting->key, number);
    } else if (std::holds_alternative<bool Settings::*>(setting->member)) {
        const bool on = value == "1" || text::equalsNoCase(value, "true");
        if (!on && value != "0" && !text::equalsNoCase(value, "false"))
            throw std::invalid_argument(name + " takes 0, 1, true or false, not \"" + value + "\"");
        ini.writeBool(setting->section, setting->key, on);
    } else {
        ini.write(setting->section, setting->key, encodeStored(value, setting->stored));
    }
    ini.save(file);
}

bool isDebugMode()
{
    Settings options;
    loadOptions(options, Home::settingsPath());
    return options.debugMode;
}

std::uint8_t readFontStyle(const std::filesystem::path& file, const std::string& section)
{
    const std::string text = IniFile::load(file).readString(section, "style", "[]");
    std::uint8_t style = 0;
    for (std::size_t bit = 0; bit < kStyleNames.size(); ++bit) {
        if (text.find(kStyleNames[bit]) != std::string::npos)
            style |= static_cast<std::uint8_t>(1u << bit);
    }
    return style;
}

void writeFontStyle(std::uint8_t style, const std::filesystem::path& file, const std::string& section)
{
    std::string text = "[";
    for (std::size_t bit = 0; bit < kStyleNames.size(); ++bit) {
        if (style & (1u << bit))
            text += std::string(text.size() > 1 ? "," : "") + kStyleNames[bit];
    }
    IniFile ini = IniFile::load(file);
    ini.write(section, "style", text + "]");
    ini.save(file);
}

} // namespace gw::store
