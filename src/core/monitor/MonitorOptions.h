#pragma once

#include <chrono>

namespace gw::store {
struct Settings;
}

namespace gw::monitor {

// What the monitor's queues read from the settings when they start.
struct MonitorOptions
{
    std::chrono::milliseconds downloadDelay { 600000 }; // before each look at the download queue
    std::chrono::milliseconds uploadDelay { 600000 }; // before each upload pass
    std::chrono::milliseconds scanInterval { 600000 }; // from the end of one watch pass to the next
    int downloadTries = 5; // 0: never give up
    std::chrono::seconds retryDelay { 300 };
    bool watermarkOn = false;
    int jpegQuality = 50;

    static MonitorOptions fromSettings(const store::Settings& settings);
};

} // namespace gw::monitor
