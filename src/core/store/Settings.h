#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// The program settings of SysConfig.ini, as the programs load and save them whole. A fresh
// object is all zero and empty; loadOptions fills it (defaults for keys the file lacks).
// ScoutList and Cookies are held plain here and stored field-encoded; UserPassWord is held
// plain and stored protected.
struct Settings
{
    // [SysConf]
    int threadMax = 0;
    bool debugMode = false;
    std::string skin;
    int downDelay = 0;
    int postDelay = 0;
    int requestTimeout = 0; // seconds a server may stay silent before a request counts as unanswered
    // [QuickShare]
    int pluginId = 0;
    int shareRuleId = 0;
    std::string userName;
    std::string userPassword;
    std::string cookies;
    std::string cookieDate;
    // [GWMON]
    bool autoDownload = false;
    std::string scoutList;
    bool autoScout = false;
    int scoutDelay = 0;
    int uploadDelay = 0;
    bool autoUpload = false;
    int downloadDelay = 0;
    bool uploadCanResume = false;
    int downloadTries = 0; // failed downloads of one attachment before the monitor gives up
    int retryDelay = 0; // seconds before a failed download is tried again, doubled each time
    std::string resourcePage; // the monitor's resource window: an HTML file of the home
    // [ImageWaterInfo]
    bool watermarkOn = false;
    std::string watermarkText;
    std::string watermarkFont;
    int watermarkX = 0;
    int watermarkY = 0;
    std::string watermarkImage;
    int watermarkAlign = 0;
    int imageAlpha = 0;
    int textSize = 0;
    int textColor = 0;
    int jpegQuality = 0;
    // [Update]
    std::string updateUrl; // the folder holding Updates.xml, ending with "/"
    std::string updatePublicKey; // Ed25519, base64 of its 32 bytes: when set, updates must be signed
    std::string updateCaFile; // more certificate authorities to trust for the update server
    // Answers "Version=..." to "?ver=<digits>&meta=BE"; empty: the version of Updates.xml at UpdateURL
    std::string versionUrl;
    // [Collector]
    std::string newsFeed; // RSS 2.0 feed of the news ticker; empty: no ticker
    std::string helpUrl; // "在线帮助"
    int similarBits = 0; // fingerprints this many bits apart or less may be near copies
    int similarDays = 0; // how far back near copies are looked for
    std::string chromium; // the browser that renders pages; empty: chromium on PATH
    std::string language; // the windows' language: zh_CN, en; empty: the desktop's
    // [Database]
    std::string databaseUrl; // postgresql://…: the data on a server; empty: the home's file
    int claimTimeout = 0; // seconds before another collector's claim on an article counts as left
    // A database file syncs every commit to the disk: off, a power cut (not a crash) may lose the
    // last commits, a post's intent among them, and an article could then be posted again.
    bool syncEveryCommit = false;

    bool operator==(const Settings&) const = default;
};

// Every key with its default; a missing file loads the defaults.
void loadOptions(Settings& options, const std::filesystem::path& file);
// Writes every key, section by section, keeping whatever else the file holds. Throws
// StoreError "Unable to write to <path>".
void saveOptions(const Settings& options, const std::filesystem::path& file);
// The defaults of every key.
Settings defaultOptions();
bool isDebugMode();

// Every key by "Section.Key" with its value as text, in file order; a protected value (a
// password) is shown as "****".
std::vector<std::pair<std::string, std::string>> describeOptions(const Settings& options);
// Writes one key, given as "Section.Key" (letter case as in the file or not), into the file as it
// is: a number for a number, 0/1/true/false for a switch, text stored as the key stores it
// (scrambled or protected). Throws std::invalid_argument for an unknown key or a value of the
// wrong kind (nothing written then), StoreError when the file cannot be written.
void setOption(const std::filesystem::path& file, const std::string& name, const std::string& value);

// Watermark font style: "[fsBold,fsItalic,fsUnderline,fsStrikeOut]" in the "style" key.
enum FontStyle : std::uint8_t {
    fsBold = 1u << 0,
    fsItalic = 1u << 1,
    fsUnderline = 1u << 2,
    fsStrikeOut = 1u << 3,
};
std::uint8_t readFontStyle(const std::filesystem::path& file, const std::string& section);
void writeFontStyle(std::uint8_t style, const std::filesystem::path& file, const std::string& section);

} // namespace gw::store
