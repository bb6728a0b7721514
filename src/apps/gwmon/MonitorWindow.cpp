/*
 * Ties the background monitor to the window's three tabs and its tray icon. bindEvents() creates
 * the monitor with callbacks that push files, progress and log lines into the pages, while button
 * and menu clicks go the other way, as calls on the monitor. After a change of state,
 * stateChanged() reads the monitor's state afresh and updates the pages and the menu. Leaving
 * takes two steps: exitProgram() asks the monitor to stop, and stateChanged() quits once the
 * monitor reports that it has ended.
 */
#include "MonitorWindow.h"

#include "DownloadPage.h"
#include "MonitorSettingsDialog.h"
#include "ResourceWindow.h"
#include "TaskManagerDialog.h"
#include "UploadPage.h"
#include "WatchPage.h"
#include "core/monitor/Monitor.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "gui/Dialogs.h"
#include "gui/Manual.h"
#include "gui/ProgramLauncher.h"
#include "gui/ProgramMain.h"
#include "gui/Text.h"
#include "gui/Translations.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace gw::gwmon {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// The theme's icon when installed, else a drawn one: a tray icon must never be empty.
QIcon trayIcon()
{
    // An icon can be non-null and still offer no picture, so the available sizes are checked as
    // well.
    QIcon icon = QApplication::windowIcon();
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon;
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined contents; without the fill, the corners outside the rounded
    // square could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2b, 0x6c, 0xb0));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(1, 1, 30, 30, 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    // Sized in pixels and not in points, so that the letters fit the 32-pixel square at any screen
    // resolution.
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("GW"));
    return QIcon(pixmap);
}

} // namespace

// The order matters. The pages come before makeTray(), which copies captions from their buttons,
// and the tray comes before bindEvents(), whose callbacks use it.
MonitorWindow::MonitorWindow(tasks::Dispatcher& dispatcher, QWidget* parent)
    : QMainWindow(parent)
    , m_dispatcher(dispatcher)
{
    setWindowTitle(gui::Ui::tr(kTitle));
    m_pages = new QTabWidget;
    m_pages->addTab(m_downloads = new DownloadPage, gui::Ui::tr("附件下载"));
    m_pages->addTab(m_uploads = new UploadPage, gui::Ui::tr("附件上传"));
    m_pages->addTab(m_watch = new WatchPage, gui::Ui::tr("监视任务"));
    m_status = new QStatusBar;
    m_status->setSizeGripEnabled(false);
    // A main window, so that assistive tools see a window (a bare widget reads as a "filler").
    setCentralWidget(m_pages);
    setStatusBar(m_status);
    resize(640, 480);

    m_resource = new ResourceWindow(this);
    gui::bindManualKey(this, QStringLiteral("gwmon"), [this] {
        // Listed in the order of the tabs. The clamp covers an index of -1, which a tab widget
        // returns when it has no current page.
        const QString sections[] = { QStringLiteral("downloads"), QStringLiteral("uploads"), QStringLiteral("watch") };
        return sections[std::clamp(m_pages->currentIndex(), 0, 2)];
    });
    makeTray();
    bindEvents();

    for (const PageButtons* buttons : { &m_downloads->buttons(), &m_uploads->buttons(), &m_watch->buttons() }) {
        connect(buttons->settings, &QPushButton::clicked, this, &MonitorWindow::openSettings);
        connect(buttons->hide, &QPushButton::clicked, this, &QWidget::hide);
        connect(buttons->exit, &QPushButton::clicked, this, &MonitorWindow::exitProgram);
    }
    connect(m_downloads->toggle(), &QPushButton::clicked, this, &MonitorWindow::toggleDownloads);
    // m_monitor is read at the moment of the click, not captured here, so the lambda follows
    // whatever the member then holds.
    connect(m_uploads->startButton(), &QPushButton::clicked, this, [this] { m_monitor->startUploads(); });
    connect(m_uploads->stopButton(), &QPushButton::clicked, this, [this] { m_monitor->stopUploads(); });
    connect(m_watch->toggle(), &QPushButton::clicked, this, &MonitorWindow::toggleWatch);
    connect(m_watch->addRemoveButton(), &QPushButton::clicked, this, &MonitorWindow::openTaskManager);
    connect(m_watch, &WatchPage::openRequested, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
}

// Done in the body, while the members and the child pages still exist, so that a callback arriving
// during the stop still finds its targets.
MonitorWindow::~MonitorWindow()
{
    // Stops and waits for whatever is still running (the program normally ended it first).
    m_monitor.reset();
}

void MonitorWindow::makeTray()
{
    m_trayMenu = new QMenu(this);
    m_launch = m_trayMenu->addAction(gui::Ui::tr("启动主程序"), this, &MonitorWindow::launchCollector);
    m_show = m_trayMenu->addAction(gui::Ui::tr("显示界面"), this, &MonitorWindow::showWindow);
    // The two toggles start without text; updateTrayMenu() fills them in below and again each time
    // the menu is about to open.
    m_downloadToggle = m_trayMenu->addAction(QString(), this, &MonitorWindow::toggleDownloads);
    m_watchToggle = m_trayMenu->addAction(QString(), this, &MonitorWindow::toggleWatch);
    m_trayMenu->addSeparator();
    m_exit = m_trayMenu->addAction(gui::Ui::tr("退出程序"), this, &MonitorWindow::exitProgram);
    m_about = m_trayMenu->addAction(gui::Ui::tr("关于"), this, [this] {
        gui::Dialogs::about(this, gui::Ui::tr("关于 ") + gui::Ui::tr(kTitle),
                            gui::aboutText({ QStringLiteral("gwmon"), gui::Ui::tr(kTitle),
                                             QStringLiteral("Downloads, stamps and uploads the attachments of "
                                                            "posted articles, and watches sites for new ones.") }));
    });
    connect(m_trayMenu, &QMenu::aboutToShow, this, &MonitorWindow::updateTrayMenu);
    updateTrayMenu();

    m_tray = new QSystemTrayIcon(trayIcon(), this);
    m_tray->setToolTip(gui::Ui::tr(kTitle));
    // The tray icon does not take ownership of the menu; the window, as its parent, deletes it.
    m_tray->setContextMenu(m_trayMenu);
    // A double click may also report a single one first; showWindow() can run twice without harm.
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            showWindow();
    });
}

// The callbacks touch widgets directly, which Qt allows only in the user-interface thread, so they
// rely on being called there.
void MonitorWindow::bindEvents()
{
    monitor::Monitor::Events events;
    events.downloads.onFileFound = [this](const store::QueuedAttachment& file, const std::string& local) {
        m_downloads->showFile(text(file.url), text(local), text(file.publishUrl));
    };
    events.downloads.onProgress
        = [this](std::int64_t total, std::int64_t received) { m_downloads->showProgress(total, received); };
    // Three outcomes: success shows the name, a failure shows the error and reloads the list of
    // failures, and a download that was stopped is passed over in silence.
    events.downloads.onFileDone = [this](const store::QueuedAttachment& file, const monitor::DownloadResult& result) {
        if (result.ok)
            showMessage(gui::Ui::tr("已下载：") + text(file.fileName));
        else if (!result.stopped) {
            showMessage(gui::Ui::tr("下载失败：%1（%2）").arg(text(file.fileName), text(result.error)));
            m_downloads->refreshFailures();
        }
    };
    events.downloads.onWaiting = [this](std::chrono::milliseconds wait) {
        // The cast cuts off fractions: 1500 ms is announced as 1 second and 900 ms as 0.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
        showMessage(gui::Ui::tr("下一个附件 %1 秒后").arg(seconds));
    };
    events.uploads.onRules
        = [this](const std::vector<std::pair<int, std::string>>& rules) { m_uploads->showRules(rules); };
    events.uploads.onCurrentFile
        = [this](const std::string& folder, const std::string& name) { m_uploads->showFile(text(folder), text(name)); };
    events.uploads.onFtpLog = [this](const std::string& line) { m_uploads->appendLog(text(line)); };
    events.uploads.onRuleProgress
        = [this](int ruleId, int total, int handled) { m_uploads->showRuleProgress(ruleId, total, handled); };
    events.uploads.onFileDone = [this](const store::PendingUpload& file, const monitor::UploadResult& result) {
        if (!result.note.empty())
            m_uploads->appendLog(text(file.fileName) + gui::Ui::tr("：") + text(result.note));
    };
    events.uploads.onLoginFailed = [this](const std::string& rule, const std::string& message) {
        m_uploads->appendLog(text(rule) + gui::Ui::tr("：") + text(message));
        gui::Dialogs::errorLater(this, text(message));
    };
    events.watch.language = gui::language();
    events.watch.onSiteStatus = [this](int row, const std::string& status) { m_watch->showStatus(row, text(status)); };
    events.watch.onSiteProgress = [this](int total, int posted) {
        m_watch->showProgress(total, posted);
        // The arguments are in the reverse order of the parameters: with total 20 and posted 5 the
        // text ends in "5 / 20".
        m_tray->setToolTip(gui::Ui::tr("当前任务状态：%1 / %2").arg(posted).arg(total));
    };
    events.onStateChanged = [this] { stateChanged(); };
    events.onError = [this](const std::string& message) { showMessage(text(message)); };
    // m_monitor is null until this assignment is done, and stateChanged() uses it unchecked, so no
    // state event may arrive earlier. Work begins separately, in start().
    m_monitor = std::make_unique<monitor::Monitor>(m_dispatcher, store::Home::path(), std::move(events));
}

// Call once, after construction. With a tray the window stays hidden at first and only the icon
// appears.
void MonitorWindow::start(bool trayAvailable)
{
    m_monitor->start();
    m_watch->showWatchList(m_monitor->watchList());
    m_downloads->refreshFailures();
    m_resource->start();
    if (trayAvailable) {
        m_tray->show();
    } else {
        // Nowhere to hide: the window is the program, and nothing would bring it back.
        for (const PageButtons* buttons : { &m_downloads->buttons(), &m_uploads->buttons(), &m_watch->buttons() })
            buttons->hide->hide();
        showWindow();
    }
}

// Takes no arguments and reads everything from the monitor, so extra calls do no harm.
void MonitorWindow::stateChanged()
{
    m_downloads->showPaused(m_monitor->downloadsPaused());
    m_uploads->showState(m_monitor->uploading(), m_monitor->uploadsEnding());
    m_watch->showWatching(m_monitor->watching());
    m_watch->toggle()->setEnabled(!m_exiting);
    // Has to follow the page updates above, since it copies the captions of their buttons.
    updateTrayMenu();
    // m_ended makes the ending happen once, even if more state changes arrive. It is set before
    // quit() because quitting can send the window a close event, and closeEvent() accepts one only
    // when m_ended is set.
    if (m_exiting && m_monitor->ended() && !m_ended) {
        m_ended = true;
        m_tray->hide();
        emit finished();
        QCoreApplication::quit();
    }
}

// Taking the captions from the page buttons keeps menu and page in agreement without deciding the
// state twice.
void MonitorWindow::updateTrayMenu()
{
    m_downloadToggle->setText(m_downloads->toggle()->text());
    m_watchToggle->setText(m_watch->toggle()->text());
}

void MonitorWindow::toggleDownloads()
{
    // The check is needed because exitProgram() disables the pages but not the tray menu, which
    // can still call this while the monitor is stopping.
    if (!m_exiting)
        m_monitor->setDownloadsPaused(!m_monitor->downloadsPaused());
}

void MonitorWindow::toggleWatch()
{
    if (m_exiting)
        return;
    if (m_monitor->watching())
        m_monitor->stopWatch();
    else
        m_monitor->startWatch();
}

void MonitorWindow::openSettings()
{
    MonitorSettingsDialog dialog(this);
    // The settings dialog accepts itself only after save() has succeeded, so the new values are
    // already in the file when the monitor is told to apply them.
    if (dialog.exec() == QDialog::Accepted)
        m_monitor->applySettings();
}

void MonitorWindow::openTaskManager()
{
    TaskManagerDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page gets the new list before the watch restarts, so that the row numbers reported by
    // onSiteStatus meet the new rows.
    m_watch->showWatchList(m_monitor->watchList());
    m_monitor->restartWatch();
}

void MonitorWindow::launchCollector()
{
    // Checked first so that a collector already running is not started a second time.
    if (!store::isProgramRunning("gwcollect"))
        gui::ProgramLauncher::start(QStringLiteral("gwcollect"), this);
}

void MonitorWindow::showWindow()
{
    // show() alone does nothing for a window that is visible but covered; the other two calls
    // bring it to the front and ask for the focus.
    show();
    raise();
    activateWindow();
}

void MonitorWindow::showMessage(const QString& message)
{
    // No timeout is given, so the message stays until the next one replaces it.
    m_status->showMessage(message);
}

// Only begins the exit and returns; the program ends later, in stateChanged(). A second request
// while stopping is ignored.
void MonitorWindow::exitProgram()
{
    if (m_exiting)
        return;
    // Set before stop(), because stateChanged() tests this flag when the monitor reports its end.
    m_exiting = true;
    m_pages->setEnabled(false);
    showMessage(gui::Ui::tr("正在停止……"));
    m_resource->close();
    m_monitor->stop();
}

void MonitorWindow::closeEvent(QCloseEvent* event)
{
    // The title bar's close button hides, as "隐藏" does, while the tray icon is there to
    // bring the window back; without a tray it is the way out.
    if (!m_ended && m_tray->isVisible()) {
        hide();
        event->ignore();
        return;
    }
    // The close is refused but the exit begins, so the window stays with its "正在停止……" message
    // until the monitor has ended. Closing again meanwhile changes nothing, since exitProgram()
    // returns at once.
    if (!m_ended) {
        exitProgram();
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace gw::gwmon
