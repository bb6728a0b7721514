#pragma once

#include <QString>

#include <string>

namespace gw::gui {

// A text the core hands a window as it is (a run's list status, "数据库错误：…"), in the windows'
// language when it is one of the core's fixed words or begins with one; otherwise as it came.
QString coreWords(const std::string& text);

} // namespace gw::gui
