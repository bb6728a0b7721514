#include "TaskSettings.h"

#include "Home.h"
#include "IniFile.h"
#include "IniOptions.h"
#include "core/net/HttpTask.h"

#include <algorithm>

namespace gw::store {

void ApplyTaskSettings(net::THTTPtask& task)
{
    const IniFile settings = IniFile::load(Home::settingsPath());
    task.DebugLog = settings.readBool("SysConf", "DebugMode", false);
    task.DebugFolder = Home::path();
    const int megabytes = settings.readInteger("SysConf", "MaxAnswerMB", 64);
    task.MaxBodyBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : 64) * 1024 * 1024;
    // Read through the settings table: its default is the one default.
    TIniOptions options;
    LoadOptions(options, Home::settingsPath());
    task.RequestTimeout = std::chrono::seconds(std::max(1, options.RequestTimeout));
}

std::chrono::seconds ClaimTimeout()
{
    // Read through the settings table: its default is the one default.
    TIniOptions options;
    LoadOptions(options, Home::settingsPath());
    return std::chrono::seconds(std::max(1, options.ClaimTimeout));
}

} // namespace gw::store
