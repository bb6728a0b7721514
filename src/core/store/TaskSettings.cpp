#include "TaskSettings.h"

#include "Home.h"
#include "IniFile.h"
#include "Settings.h"

#include <algorithm>

namespace gw::store {

RequestSettings requestSettings()
{
    const IniFile settings = IniFile::load(Home::settingsPath());
    RequestSettings request;
    request.debugLog = settings.readBool("SysConf", "DebugMode", false);
    request.debugFolder = Home::path();
    const int megabytes = settings.readInteger("SysConf", "MaxAnswerMB", 64);
    request.maxBodyBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : 64) * 1024 * 1024;
    // Read through the settings table: its default is the one default.
    Settings options;
    loadOptions(options, Home::settingsPath());
    request.timeout = std::chrono::seconds(std::max(1, options.requestTimeout));
    return request;
}

std::chrono::seconds claimTimeout()
{
    // Read through the settings table: its default is the one default.
    Settings options;
    loadOptions(options, Home::settingsPath());
    return std::chrono::seconds(std::max(1, options.claimTimeout));
}

SimilarityLimits similarityLimits()
{
    Settings options;
    loadOptions(options, Home::settingsPath());
    return { std::clamp(options.similarBits, 0, 15), std::max(1, options.similarDays) };
}

std::string chromiumPath()
{
    Settings options;
    loadOptions(options, Home::settingsPath());
    return options.chromium;
}

} // namespace gw::store
