#pragma once

#include <QString>

class QApplication;

namespace gw::gui {

// Skins are Qt style sheets (*.qss) in the home's skins/ folder; the Skin setting names one. A
// name that is no style sheet there (the old default "MSN.skn" included) gives the light one.
class Skins final
{
public:
    static constexpr const char* kDefault = "light.qss";
    // The style sheet the settings name, as text; empty when there is none at all.
    static QString styleSheet();
    static void apply(QApplication& application);
};

} // namespace gw::gui
