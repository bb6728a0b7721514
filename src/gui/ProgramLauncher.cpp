#include "ProgramLauncher.h"

#include "Dialogs.h"
#include "Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace gw::gui {

namespace {

// Held in a function so that it is built on first use, whatever the order of static
// initialisation.
std::function<bool(const QString&)>& startHook()
{
    static std::function<bool(const QString&)> hook;
    return hook;
}

} // namespace

void ProgramLauncher::setStartHook(std::function<bool(const QString& program)> hook)
{
    startHook() = std::move(hook);
}

QString ProgramLauncher::folder()
{
    return QCoreApplication::applicationDirPath();
}

bool ProgramLauncher::start(const QString& program, QWidget* parent)
{
    if (startHook())
        return startHook()(program);
    // Installed, the programs lie side by side; in the build tree each has a folder of its own.
    QString path = folder() + QLatin1Char('/') + program;
    if (const QString built = folder() + QStringLiteral("/../") + program + QLatin1Char('/') + program;
        !QFileInfo(path).isExecutable() && QFileInfo(built).isExecutable())
        path = QFileInfo(built).canonicalFilePath();
    if (!QFileInfo(path).isExecutable()) {
        const bool outside = program == QLatin1String("regrader") || program == QLatin1String("gatehand");
        Dialogs::error(parent, outside ? program + Ui::tr(" 没有安装，无法启动。") : Ui::tr("找不到程序 ") + path);
        return false;
    }
    if (!QProcess::startDetached(path, {}, folder())) {
        Dialogs::error(parent, Ui::tr("无法启动 ") + path);
        return false;
    }
    return true;
}

} // namespace gw::gui
