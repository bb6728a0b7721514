/*
 * Starts the monitor by handing runProgram() a description of the program and a factory. Given a
 * dispatcher, the factory builds the main window, starts it and returns it.
 */
#include "MonitorWindow.h"
#include "gui/ProgramMain.h"
#include "gui/QtDispatcher.h"
#include "gui/Text.h"

#include <QApplication>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    gw::gui::ProgramInfo info { QStringLiteral("gwmon"), QString::fromUtf8(gw::gwmon::MonitorWindow::kTitle),
                                QStringLiteral("Downloads the attachments of posted articles, stamps the watermark, "
                                               "uploads them by FTP, and watches sites for new articles.") };
    info.showsItself = true;
    // Tells the user that the queue of this data folder is already being worked on by the
    // command-line monitor, and how to stop that one.
    info.heldHeadless = gw::gui::Ui::tr("gw monitor 正在处理这个数据目录的附件队列，监视器窗口没有启动。"
                                        "请先停止它（systemctl --user stop gw-monitor，或在它的终端按 Ctrl+C）。");
    return gw::gui::runProgram(argc, argv, info, [](gw::gui::QtDispatcher& dispatcher) {
        // Hidden behind the tray icon, the window closing is no reason to end: "退出程序" is.
        QApplication::setQuitOnLastWindowClosed(false);
        auto* window = new gw::gwmon::MonitorWindow(dispatcher);
        window->start(QSystemTrayIcon::isSystemTrayAvailable());
        return window;
    });
}
