#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

namespace gw::gui {

// The core's text (UTF-8) as a widget shows it.
inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Every text a window shows goes through Ui::tr, in one context: a text is translated once for
// the whole suite (translations/gleanwell_en.ts). The texts are written in Chinese. A text kept
// in a table is marked with QT_TRANSLATE_NOOP("Gleanwell", …) and given to Ui::tr where shown.
struct Ui
{
    Q_DECLARE_TR_FUNCTIONS(Gleanwell)
};

} // namespace gw::gui
