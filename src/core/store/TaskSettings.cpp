#include "TaskSettings.h"

#include "Home.h"
#include "IniFile.h"
#include "core/net/HttpTask.h"

namespace gw::store {

void ApplyTaskSettings(net::THTTPtask& task)
{
    const IniFile settings = IniFile::load(Home::settingsPath());
    task.DebugLog = settings.readBool("SysConf", "DebugMode", false);
    task.DebugFolder = Home::path();
    const int megabytes = settings.readInteger("SysConf", "MaxAnswerMB", 64);
    task.MaxBodyBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : 64) * 1024 * 1024;
}

std::chrono::seconds ClaimTimeout()
{
    const int seconds = IniFile::load(Home::settingsPath()).readInteger("Database", "ClaimTimeout", 600);
    return std::chrono::seconds(seconds > 0 ? seconds : 600);
}

} // namespace gw::store
