#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// The program settings of SysConfig.ini, as the programs load and save them whole. A fresh
// object is all zero and empty; LoadOptions fills it (defaults for keys the file lacks).
// ScoutList and Cookies are held plain here and stored field-encoded; UserPassWord is held
// plain and stored protected.
struct TIniOptions
{
    // [SysConf]
    int ThreadMax = 0;
    bool DebugMode = false;
    std::string Skin;
    int DownDelay = 0;
    int PostDelay = 0;
    int RequestTimeout = 0; // seconds a server may stay silent before a request counts as unanswered
    // [QuickShare]
    int PluginID = 0;
    int RoulerID = 0;
    std::string UserName;
    std::string UserPassWord;
    std::string Cookies;
    std::string CookieDate;
    // [GWMON]
    bool AutoDownload = false;
    std::string ScoutList;
    bool AutoScout = false;
    int ScoutDelay = 0;
    int UpLoadDelay = 0;
    bool AutoUpload = false;
    int DownLoadDelay = 0;
    bool UploadCanResume = false;
    int DownloadTries = 0; // failed downloads of one attachment before the monitor gives up
    int RetryDelay = 0; // seconds before a failed download is tried again, doubled each time
    std::string ResourcePage; // the monitor's resource window: an HTML file of the home
    // [ImageWaterInfo]
    bool WaterSwitch = false;
    std::string WaterText;
    std::string WaterTextFont;
    int WaterX = 0;
    int WaterY = 0;
    std::string WaterImage;
    int WaterAlign = 0;
    int ImageAlpha = 0;
    int TextSize = 0;
    int TextColor = 0;
    int JpgComp = 0;
    // [Update]
    std::string UpdateURL; // the folder holding Updates.xml, ending with "/"
    std::string UpdatePublicKey; // Ed25519, base64 of its 32 bytes: when set, updates must be signed
    std::string UpdateCAFile; // more certificate authorities to trust for the update server
    // Answers "Version=..." to "?ver=<digits>&meta=BE"; empty: the version of Updates.xml at UpdateURL
    std::string VersionURL;
    // [Collector]
    std::string NewsFeed; // RSS 2.0 feed of the news ticker; empty: no ticker
    std::string HelpURL; // "在线帮助"
    // [Database]
    std::string DatabaseURL; // postgresql://…: the data on a server; empty: the home's file
    int ClaimTimeout = 0; // seconds before another collector's claim on an article counts as left

    bool operator==(const TIniOptions&) const = default;
};

// Every key with its default; a missing file loads the defaults.
void LoadOptions(TIniOptions& options, const std::filesystem::path& file);
// Writes every key, section by section, keeping whatever else the file holds. Throws
// StoreError "Unable to write to <path>".
void SaveOptions(const TIniOptions& options, const std::filesystem::path& file);
// The defaults of every key.
TIniOptions DefaultOptions();
bool IsDebugMode();

// Every key by "Section.Key" with its value as text, in file order; a protected value (a
// password) is shown as "****".
std::vector<std::pair<std::string, std::string>> DescribeOptions(const TIniOptions& options);
// Writes one key, given as "Section.Key" (letter case as in the file or not), into the file as it
// is: a number for a number, 0/1/true/false for a switch, text stored as the key stores it
// (scrambled or protected). Throws std::invalid_argument for an unknown key or a value of the
// wrong kind (nothing written then), StoreError when the file cannot be written.
void SetOption(const std::filesystem::path& file, const std::string& name, const std::string& value);

// Watermark font style: "[fsBold,fsItalic,fsUnderline,fsStrikeOut]" in the "style" key.
enum FontStyle : std::uint8_t {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
std::uint8_t ReadFontStyle(const std::filesystem::path& file, const std::string& section);
void WriteFontStyle(std::uint8_t style, const std::filesystem::path& file, const std::string& section);

} // namespace gw::store
