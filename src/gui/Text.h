#pragma once

#include <QString>

#include <string>

namespace gw::gui {

// The core's text (UTF-8) as a widget shows it.
inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace gw::gui
