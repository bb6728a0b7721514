#pragma once

namespace gw::net {
class THTTPtask;
}

namespace gw::store {

// What an HTTP task takes from the settings file: the debug logs ([SysConf] DebugMode, written
// into the home folder) and the cap on an answer's size ([SysConf] MaxAnswerMB, 64 by default).
void ApplyTaskSettings(net::THTTPtask& task);

} // namespace gw::store
