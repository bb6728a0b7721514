#include "Skins.h"

#include "core/store/Home.h"
#include "core/store/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace gw::gui {

QString Skins::styleSheet()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    const auto folder = store::Home::path() / "skins";
    if (options.skin == kNone)
        return {}; // skinning off: the desktop's own look
    for (const std::string& name : { options.skin, std::string(kDefault) }) {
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

QStringList Skins::choices()
{
    QStringList names { QString::fromUtf8(kNone) };
    const QDir folder(QString::fromStdString((store::Home::path() / "skins").string()));
    names += folder.entryList({ QStringLiteral("*.qss") }, QDir::Files, QDir::Name);
    return names;
}

QString Skins::current()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    return QString::fromStdString(options.skin);
}

void Skins::choose(QApplication& application, const QString& name)
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    options.skin = name.toStdString();
    store::saveOptions(options, store::Home::settingsPath());
    apply(application);
}

} // namespace gw::gui
