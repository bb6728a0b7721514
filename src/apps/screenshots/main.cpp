// Renders every window of the desktop programs to PNG files, filled from the home folder
// (scripts/screenshots makes a demo home first): gw-screenshots OUTPUT-FOLDER.
#include "DownloadPage.h"
#include "FreshenWindow.h"
#include "MonitorSettingsDialog.h"
#include "MonitorWindow.h"
#include "ShrinkwellWindow.h"
#include "TaskManagerDialog.h"
#include "UploadPage.h"
#include "WatchPage.h"
#include "WaterFontDialog.h"
#include "WatermarkPreview.h"
#include "core/store/Home.h"
#include "gui/BackgroundTask.h"
#include "gui/QtDispatcher.h"
#include "gui/Skins.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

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

// The monitor's pages with what a working day shows, its two dialogs and the tray menu.
bool monitorWindows(const QString& folder)
{
    bool ok = true;
    gw::gui::QtDispatcher dispatcher;
    gw::gwmon::MonitorWindow monitor(dispatcher);
    monitor.start(false);
    settle([&] { return monitor.downloadPage()->work()->busy() || monitor.watchPage()->work()->busy(); });
    monitor.downloadPage()->showFile(QStringLiteral("http://news.example.org/uploads/2026/12/harbour-at-dawn.jpg"),
                                     QStringLiteral("/home/lin/attachments/localnews/harbour-at-dawn.jpg"),
                                     QStringLiteral("ftp://files.example.org/attach/harbour-at-dawn.jpg"));
    monitor.downloadPage()->showProgress(482133, 301200);
    monitor.statusBar()->showMessage(QStringLiteral("已下载：lighthouse.gif"));
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-downloads"));

    auto* uploads = monitor.uploadPage();
    uploads->showRules({ { "1", "本地新闻" }, { "2", "港口公告" } });
    uploads->showRuleProgress(1, 12, 7);
    uploads->showFile(QStringLiteral("/home/lin/attachments/localnews/"), QStringLiteral("harbour-at-dawn.jpg"));
    for (const char* line :
         { "接收：220 pyftpdlib ready.", "发送：USER gleanwell", "接收：331 Username ok, send password.",
           "发送：PASS ****", "接收：230 Login successful.", "发送：TYPE I", "接收：200 Type set to: Binary.",
           "发送：STOR harbour-at-dawn.jpg", "接收：226 Transfer complete." })
        uploads->appendLog(QString::fromUtf8(line));
    monitor.pages()->setCurrentIndex(1);
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-uploads"));

    auto* watch = monitor.watchPage();
    watch->sites()->clear();
    watch->sites()->addTopLevelItem(
        new QTreeWidgetItem({ QStringLiteral("本地新闻"), QStringLiteral("http://news.example.org/list.html"),
                              QStringLiteral("提交完成") }));
    watch->sites()->addTopLevelItem(
        new QTreeWidgetItem({ QStringLiteral("港口公告"), QStringLiteral("http://port.example.org/notices/"),
                              QStringLiteral("未发现更新") }));
    watch->showProgress(5, 3);
    watch->showWatching(true);
    monitor.pages()->setCurrentIndex(2);
    settle();
    ok &= save(monitor, folder, QStringLiteral("gwmon-watch"));

    monitor.updateTrayMenu();
    monitor.trayMenu()->adjustSize();
    ok &= save(*monitor.trayMenu(), folder, QStringLiteral("gwmon-tray-menu"));

    gw::gwmon::MonitorSettingsDialog settings;
    settings.show();
    settle();
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-basic"));
    settings.pageTree()->setCurrentItem(settings.pageTree()->topLevelItem(1));
    settle();
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-download"));
    settings.pageTree()->setCurrentItem(settings.pageTree()->topLevelItem(4));
    settings.waterOn()->setChecked(true);
    settings.textEdit()->setText(QStringLiteral("Gleanwell 演示"));
    settle([&] { return settings.preview()->busy(); });
    ok &= save(settings, folder, QStringLiteral("gwmon-settings-watermark"));

    gw::gwmon::WaterFontDialog font({}, {}, {});
    font.show();
    settle();
    ok &= save(font, folder, QStringLiteral("gwmon-font"));

    gw::gwmon::TaskManagerDialog tasks;
    tasks.show();
    settle([&] { return tasks.work()->busy(); });
    ok &= save(tasks, folder, QStringLiteral("gwmon-task-manager"));

    monitor.exitProgram();
    settle([&] { return !monitor.ended(); });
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

    ok &= monitorWindows(folder);
    return ok ? 0 : 1;
}
