#pragma once

#include <QStringList>

#include <QString>

class QApplication;

namespace gw::gui {

// Skins are Qt style sheets (*.qss) in the home's skins/ folder; the Skin setting names one. A
// name that is no style sheet there (the old default "MSN.skn" included) gives the light one.
class Skins final
{
public:
    static constexpr const char* kDefault = "light.qss";
    // The Skin setting's value for skinning off, as the settings file stores it and the menu shows it.
    static constexpr const char* kNone = QT_TRANSLATE_NOOP("Gleanwell", "默认");
    // The style sheet the settings name, as text; empty when there is none at all.
    static QString styleSheet();
    static void apply(QApplication& application);
    // kNone (skinning off) first, then the style sheets of the skins folder by name.
    static QStringList choices();
    // Stores the choice as the Skin setting (a name that is no style sheet included: it then
    // gives the default look) and applies it.
    static void choose(QApplication& application, const QString& name);
    static QString current();
    // What the menu calls a choice: the name its style sheet gives itself ("/* 皮肤：深色 */" on
    // its first line), else its file name without ".qss".
    static QString title(const QString& choice);
};

} // namespace gw::gui
