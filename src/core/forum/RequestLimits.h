#pragma once

#include "core/net/HttpSession.h"
#include "core/store/TaskSettings.h"

namespace gw::forum {

// The limits the settings file asks requests to sites and forums to keep.
inline net::RequestLimits requestLimits()
{
    const store::RequestSettings settings = store::requestSettings();
    return { settings.timeout, settings.maxBodyBytes, settings.debugLog, settings.debugFolder };
}

} // namespace gw::forum
