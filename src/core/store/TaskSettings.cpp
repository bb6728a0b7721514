#include "TaskSettings.h"

#include "Home.h"
#include "IniFile.h"
#include "IniOptions.h"
#include "core/net/HttpTask.h"

#include <algorithm>

namespace gw::store {

void applyTaskSettings(net::HttpTask& task)
{
    const IniFile settings = IniFile::load(Home::settingsPath());
    task.debugLog = settings.readBool("SysConf", "DebugMode", false);
    task.debugFolder = Home::path();
    const int megabytes = settings.readInteger("SysConf", "MaxAnswerMB", 64);
    task.maxBodyBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : 64) * 1024 * 1024;
    // Read through the settings table: its default is the one default.
    Settings options;
    loadOptions(options, Home::settingsPath());
    task.requestTimeout = std::chrono::seconds(std::max(1, options.requestTimeout));
}

std::chrono::seconds claimTimeout()
{
    // Read through the settings table: its default is the one default.
    Settings options;
    loadOptions(options, Home::settingsPath());
    return std::chrono::seconds(std::max(1, options.claimTimeout));
}

} // namespace gw::store
