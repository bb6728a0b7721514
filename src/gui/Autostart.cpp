#include "Autostart.h"
#include "Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdlib>

namespace gw::gui {

namespace {

QString configFolder()
{
    const QString config = QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"));
    // An unset variable gives an empty string. A relative path is ignored too and the default
    // folder used.
    if (!config.isEmpty() && QDir::isAbsolutePath(config))
        return config;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Exec= quoting of the desktop entry specification.
QString quoted(const QString& command)
{
    QString escaped = command;
    // The backslash must come first, or the ones added for the other characters would be doubled.
    // A command a$b ends up as "a\$b", quotes included.
    for (const QChar c : { QLatin1Char('\\'), QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$') })
        escaped.replace(c, QStringLiteral("\\") + c);
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QString Autostart::entryPath(const QString& program)
{
    return configFolder() + QStringLiteral("/autostart/") + program + QStringLiteral(".desktop");
}

bool Autostart::enabled(const QString& program)
{
    return QFile::exists(entryPath(program));
}

bool Autostart::set(const QString& program, bool on, const QString& name, const QString& command, QString* error)
{
    const QString path = entryPath(program);
    if (!on) {
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        if (error)
            *error = Ui::tr("无法删除 ") + path;
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QString entry
            = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nIcon=org.gleanwell.%3\n"
                             "Terminal=false\nX-GNOME-Autostart-enabled=true\n")
                  .arg(name, quoted(command), program);
        file.write(entry.toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = Ui::tr("无法写入 ") + path;
    return false;
}

} // namespace gw::gui
