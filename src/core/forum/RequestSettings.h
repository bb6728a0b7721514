#pragma once

#include "core/net/HttpTask.h"
#include "core/store/TaskSettings.h"

namespace gw::forum {

// Gives a task that talks to sites and forums the limits the settings file asks for.
inline void applyRequestSettings(net::HttpTask& task, const store::RequestSettings& settings)
{
    task.debugLog = settings.debugLog;
    task.debugFolder = settings.debugFolder;
    task.maxBodyBytes = settings.maxBodyBytes;
    task.requestTimeout = settings.timeout;
}

} // namespace gw::forum
