#include "MonitorOptions.h"

#include "core/store/IniOptions.h"

#include <algorithm>

namespace gw::monitor {

MonitorOptions MonitorOptions::fromSettings(const store::TIniOptions& settings)
{
    MonitorOptions options;
    // The periods have no bounds in the settings dialog; a negative one waits not at all.
    options.DownloadDelay = std::chrono::milliseconds(std::max(0, settings.DownLoadDelay));
    options.UploadDelay = std::chrono::milliseconds(std::max(0, settings.UpLoadDelay));
    options.ScanInterval = std::chrono::milliseconds(std::max(0, settings.ScoutDelay));
    options.DownloadTries = std::max(0, settings.DownloadTries);
    options.RetryDelay = std::chrono::seconds(std::max(0, settings.RetryDelay));
    options.WaterSwitch = settings.WaterSwitch;
    options.JpgComp = std::clamp(settings.JpgComp, 1, 100);
    return options;
}

} // namespace gw::monitor
