// Renders every window of the desktop programs to PNG files, filled from the home folder
// (scripts/screenshots makes a demo home first): gw-screenshots OUTPUT-FOLDER.
#include "FreshenWindow.h"
#include "ShrinkwellWindow.h"
#include "core/store/Home.h"
#include "gui/BackgroundTask.h"
#include "gui/Skins.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QPixmap>
#include <QTabWidget>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

void settle(const std::function<bool()>& busy = {})
{
    QDeadlineTimer deadline(10000);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    } while (busy && busy() && !deadline.hasExpired());
    QCoreApplication::processEvents();
}

bool save(QWidget& window, const QString& folder, const QString& name)
{
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = window.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.toUtf8().constData());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gw-screenshots OUTPUT-FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    gw::store::Home::ensure();
    gw::gui::Skins::apply(application);
    bool ok = true;

    gw::shrinkwell::ShrinkwellWindow shrinkwell;
    shrinkwell.setWindowTitle(QStringLiteral("GW数据整理工具"));
    shrinkwell.resize(shrinkwell.sizeHint().expandedTo(shrinkwell.minimumSize()));
    shrinkwell.show();
    settle([&] { return shrinkwell.work()->busy(); });
    ok &= save(shrinkwell, folder, QStringLiteral("shrinkwell-clean"));
    shrinkwell.pages()->setCurrentIndex(1);
    settle();
    ok &= save(shrinkwell, folder, QStringLiteral("shrinkwell-compact"));

    gw::freshen::FreshenWindow freshen;
    freshen.setWindowTitle(QStringLiteral("GW 升级程序"));
    freshen.resize(freshen.sizeHint().expandedTo(freshen.minimumSize()));
    freshen.show();
    settle();
    ok &= save(freshen, folder, QStringLiteral("freshen-main"));
    return ok ? 0 : 1;
}
