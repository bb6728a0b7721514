#include "Skins.h"

#include "core/store/Home.h"
#include "core/store/IniOptions.h"

#include <QApplication>
#include <QFile>

namespace gw::gui {

QString Skins::styleSheet()
{
    store::TIniOptions options;
    store::LoadOptions(options, store::Home::settingsPath());
    const auto folder = store::Home::path() / "skins";
    for (const std::string& name : { options.Skin, std::string(kDefault) }) {
        if (!name.ends_with(".qss") || name.find('/') != std::string::npos)
            continue;
        QFile file(QString::fromStdString((folder / name).string()));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

void Skins::apply(QApplication& application)
{
    application.setStyleSheet(styleSheet());
}

} // namespace gw::gui
