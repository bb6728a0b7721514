/*
 * Covers the settings from the INI text up to the typed objects. The first tests pin how IniFile
 * parses, edits and saves; the later ones build on that with loadOptions, saveOptions and the font
 * and water effect functions. Files are written byte for byte and often read back raw, because
 * line ends, key order and untouched sections are part of what is checked.
 */
#include "core/store/Settings.h"
#include "TempHome.h"
#include "core/store/IniFile.h"
#include "core/store/StoreError.h"
#include "core/store/TextEffectSettings.h"
#include "core/text/FieldCodec.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace gw::store;

namespace {

// Binary mode keeps each \r\n as written. The stream closes at the end of the statement, so the
// file can be loaded right after.
void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

TEST(IniFile, ReadsAsTheWindowsProfileFunctionsDo)
{
    TempHome home;
    const auto file = home.root() / "a.ini";
    // One file gathers the odd cases: text before any section, blanks around key and value, a key
    // given twice, a quoted value, a line without =, a repeated section and an overlong value.
    writeFile(file,
              "garbage line\r\n[SysConf]\r\n  ThreadMax =  5 \r\nthreadmax=9\r\nSkin=\"x.skn\"\r\n"
              "bad\r\n[sysconf]\r\nDebugMode=1\r\n[Other]\r\nKeep=me\r\nColor=0x0FFFFFFF\r\nNum=abc\r\n"
              "Long="
                  + std::string(3000, 'x') + "\r\n");
    const IniFile ini = IniFile::load(file);
    // Section and key match in any case, and the first of two equal keys wins: 5, not 9.
    EXPECT_EQ(ini.readInteger("SYSCONF", "threadMAX", 0), 5);
    EXPECT_EQ(ini.readString("SysConf", "Skin", ""), "x.skn");
    // Only the first section of a name counts.
    EXPECT_FALSE(ini.read("SysConf", "DebugMode"));
    EXPECT_EQ(ini.readInteger("Other", "Color", 0), 268435455);
    // Text that is not a number gives the caller's fallback, not 0.
    EXPECT_EQ(ini.readInteger("Other", "Num", 7), 7);
    EXPECT_EQ(ini.readString("Other", "Long", "").size(), IniFile::kMaxValueBytes);
    EXPECT_EQ(ini.readString("None", "x", "fallback"), "fallback");
}

TEST(IniFile, WritesKeepEverythingElse)
{
    TempHome home;
    const auto file = home.root() / "a.ini";
    writeFile(file, "; comment\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    IniFile ini = IniFile::load(file);
    ini.write("a", "X", "10");
    ini.write("A", "z", "3");
    ini.write("C", "w", "4");
    ini.save(file);
    // The replaced line takes the key's new spelling while the section keeps its own. A new key
    // goes after the last one of its section, before the blank line, and a new section goes to the
    // end behind a blank line.
    EXPECT_EQ(TempHome::readBytes(file), "; comment\r\n[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(home.root()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();

    try {
        ini.save(home.root() / "missing" / "a.ini");
        FAIL() << "wrote into a missing folder";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + (home.root() / "missing" / "a.ini").string());
    }
}

TEST(IniFile, ValuesSurviveAnyNumberOfRoundTrips)
{
    TempHome home;
    const auto file = home.root() / "a.ini";
    // Reading trims blanks and one pair of quotes, so these values survive only if writing
    // protects them.
    const std::string values[] = { " a ", "\"a\"", "'b'", "\" spaced \"", "\"", "plain", "", "x=y", "tab\t" };
    IniFile ini = IniFile::load(file);
    for (int round = 0; round < 3; ++round) {
        // In the first round the keys are missing and the fallback supplies the value. Later
        // rounds write back what was read, so a quote or blank lost each time would add up.
        for (std::size_t i = 0; i < std::size(values); ++i)
            ini.write("S", "k" + std::to_string(i), ini.readString("S", "k" + std::to_string(i), values[i]));
        ini.save(file);
        ini = IniFile::load(file);
        for (std::size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(ini.readString("S", "k" + std::to_string(i), "?"), values[i]) << round << ": " << values[i];
    }
    // A line break cannot start a key or a section of its own.
    ini.write("S", "cookie", "a\r\n[Other]\r\nSkin=evil");
    ini.save(file);
    ini = IniFile::load(file);
    EXPECT_FALSE(ini.read("Other", "Skin"));
    EXPECT_EQ(ini.readString("S", "cookie", ""), "a  [Other]  Skin=evil");
}

TEST(IniFile, IntegersTakeOneSignAndNeverOverflow)
{
    TempHome home;
    const auto file = home.root() / "a.ini";
    // A second sign makes the text no number, and so does a value beyond 64 bits; both give the
    // fallback 1. A sign before a hexadecimal number is allowed, so -0x10 reads as -16.
    writeFile(file, "[N]\r\na=--5\r\nb=--9223372036854775808\r\nc=-5\r\nd=+7\r\ne=-0x10\r\nf=99999999999999999999\r\n");
    const IniFile ini = IniFile::load(file);
    EXPECT_EQ(ini.readInteger("N", "a", 1), 1);
    EXPECT_EQ(ini.readInteger("N", "b", 1), 1);
    EXPECT_EQ(ini.readInteger("N", "c", 1), -5);
    EXPECT_EQ(ini.readInteger("N", "d", 1), 7);
    EXPECT_EQ(ini.readInteger("N", "e", 1), -16);
    EXPECT_EQ(ini.readInteger("N", "f", 1), 1);
}

TEST(IniOptions, MissingFileOrSectionsGiveTheDefaults)
{
    TempHome home;
    Settings options;
    loadOptions(options, home.root() / "none.ini");
    EXPECT_EQ(options, defaultOptions());
    EXPECT_EQ(options.threadMax, 1);
    EXPECT_EQ(options.skin, "MSN.skn");
    EXPECT_EQ(options.pluginId, 23);
    EXPECT_EQ(options.watermarkFont, "宋体");
    EXPECT_EQ(options.textColor, 0x0FFFFFFF);

    const auto file = home.root() / "partial.ini";
    // A section that exists but lacks keys is handled key by key: the one present is taken and the
    // others get their defaults.
    writeFile(file, "[SysConf]\r\nThreadMax=4\r\n");
    loadOptions(options, file);
    EXPECT_EQ(options.threadMax, 4);
    EXPECT_EQ(options.scoutDelay, 600000);
    EXPECT_EQ(options.uploadDelay, 600000);
    EXPECT_EQ(options.downloadDelay, 600000);
    EXPECT_FALSE(options.autoDownload || options.autoScout || options.autoUpload);
}

TEST(IniOptions, SaveWritesTheWholeObjectAndProtectsWhatItMust)
{
    TempHome home;
    const auto file = home.root() / "SysConfig.ini";
    // This section is not among those written by saveOptions, and its key must still be there
    // afterwards.
    writeFile(file, "[WaterFontEffect]\r\nShadow-Alpha=9\r\n");
    Settings options = defaultOptions();
    // The list and the cookies contain line breaks, which a plain INI value cannot hold; they come
    // back whole because they are stored encoded.
    options.scoutList = "3:新闻规则\r\n5:体育";
    options.cookies = "sid=abc\r\nuid=1";
    options.userPassword = "share-secret";
    options.debugMode = true;
    saveOptions(options, file);

    const std::string bytes = TempHome::readBytes(file);
    EXPECT_LT(bytes.find("[SysConf]"), bytes.find("[QuickShare]"));
    EXPECT_LT(bytes.find("[QuickShare]"), bytes.find("[GWMON]"));
    EXPECT_LT(bytes.find("[GWMON]"), bytes.find("[ImageWaterInfo]"));
    EXPECT_NE(bytes.find("Shadow-Alpha=9"), std::string::npos);
    EXPECT_NE(bytes.find("ScoutList=" + gw::text::FieldCodec::settings().encode(options.scoutList)), std::string::npos);
    for (const char* plain : { "新闻规则", "sid=abc", "share-secret" })
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;

    Settings loaded;
    loadOptions(loaded, file);
    // Compares whole objects, so a field that is saved but not loaded, or the reverse, shows here
    // once it differs from its default.
    EXPECT_EQ(loaded, options);

    // Another program changed a key after this one loaded: saving writes back what was read.
    Settings collector;
    loadOptions(collector, file);
    // Both objects start with a scoutDelay of 600000. The monitor saves 60000, then the collector
    // saves its own copy with the old 600000, so the last writer wins for every option and not
    // only for the one it changed.
    Settings monitor = collector;
    monitor.scoutDelay = 60000;
    saveOptions(monitor, file);
    collector.threadMax = 8;
    saveOptions(collector, file);
    loadOptions(loaded, file);
    EXPECT_EQ(loaded.scoutDelay, 600000);
    EXPECT_EQ(loaded.threadMax, 8);

    options.scoutList.clear();
    saveOptions(options, file);
    // An empty list is written as a key with nothing behind the equals sign.
    EXPECT_NE(TempHome::readBytes(file).find("ScoutList=\r\n"), std::string::npos);
}

TEST(IniOptions, FontStyleAndEffects)
{
    TempHome home;
    const auto file = home.root() / "SysConfig.ini";
    // The file does not exist yet, which reads as no style at all.
    EXPECT_EQ(readFontStyle(file, "ImageWaterInfo"), 0);
    writeFile(file, "[ImageWaterInfo]\r\nstyle=[fsBold, fsUnderline]\r\n");
    // Names in the brackets may have a blank after the comma and are combined as bit flags;
    // writing puts them back without the blank.
    EXPECT_EQ(readFontStyle(file, "ImageWaterInfo"), fsBold | fsUnderline);
    writeFontStyle(fsItalic | fsStrikeOut, file, "ImageWaterInfo");
    EXPECT_NE(TempHome::readBytes(file).find("style=[fsItalic,fsStrikeOut]"), std::string::npos);

    TextEffect effect = readFontEffect(file);
    // The file has no effect section at this point, so the defaults come back.
    EXPECT_EQ(effect, TextEffect {});
    EXPECT_EQ(effect.shadowColor, 0x444444);
    effect.shadow = true;
    effect.shadowBlur = 5;
    writeFontEffect(effect, file);
    EXPECT_EQ(readFontEffect(file), effect);
    EXPECT_NE(TempHome::readBytes(file).find("Shadow-Enabled=1"), std::string::npos);

    // The dialog's own section: missing keys leave the current values.
    writeFile(file, "[WaterEffect]\r\nAlpha=40\r\n");
    // Unlike readFontEffect, which returns a new object, readWaterEffect fills the one it is
    // given. Alpha comes from the file, while the blur of 7 stays because its key is missing.
    TextEffect current;
    current.blur = 7;
    readWaterEffect(file, current);
    EXPECT_EQ(current.alpha, 40);
    EXPECT_EQ(current.blur, 7);
    writeWaterEffect(current, file);
    // A fresh object carries none of the values set above, so equality shows that the blur really
    // went through the file.
    TextEffect back;
    readWaterEffect(file, back);
    EXPECT_EQ(back, current);
}

} // namespace
