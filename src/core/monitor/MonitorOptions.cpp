#include "MonitorOptions.h"

#include "core/store/Settings.h"

#include <algorithm>

namespace gw::monitor {

MonitorOptions MonitorOptions::fromSettings(const store::Settings& settings)
{
    MonitorOptions options;
    // The periods have no bounds in the settings dialog; a negative one waits not at all.
    options.downloadDelay = std::chrono::milliseconds(std::max(0, settings.downloadDelay));
    options.uploadDelay = std::chrono::milliseconds(std::max(0, settings.uploadDelay));
    options.scanInterval = std::chrono::milliseconds(std::max(0, settings.scoutDelay));
    options.downloadTries = std::max(0, settings.downloadTries);
    options.retryDelay = std::chrono::seconds(std::max(0, settings.retryDelay));
    options.watermarkOn = settings.watermarkOn;
    options.jpegQuality = std::clamp(settings.jpegQuality, 1, 100);
    return options;
}

} // namespace gw::monitor
