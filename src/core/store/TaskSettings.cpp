#include "TaskSettings.h"

#include "Home.h"
#include "IniFile.h"
#include "IniOptions.h"
#include "core/net/HttpTask.h"

#include <algorithm>

namespace gw::store {

void ApplyTaskSettings(net::HttpTask& task)
{
    const IniFile settings = IniFile::load(Home::settingsPath());
    task.DebugLog = settings.readBool("SysConf", "DebugMode", false);
    task.DebugFolder = Home::path();
    const int megabytes = settings.readInteger("SysConf", "MaxAnswerMB", 64);
    task.MaxBodyBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : 64) * 1024 * 1024;
    // Read through the settings table: its default is the one default.
    Settings options;
    LoadOptions(options, Home::settingsPath());
    task.requestTimeout = std::chrono::seconds(std::max(1, options.requestTimeout));
}

std::chrono::seconds ClaimTimeout()
{
    // Read through the settings table: its default is the one default.
    Settings options;
    LoadOptions(options, Home::settingsPath());
    return std::chrono::seconds(std::max(1, options.claimTimeout));
}

} // namespace gw::store
