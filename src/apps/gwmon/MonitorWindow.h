#pragma once

#include <QMainWindow>

#include <memory>

class QAction;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QTabWidget;

namespace gw::tasks {
class Dispatcher;
}

namespace gw::monitor {
class Monitor;
}

namespace gw::gwmon {

class DownloadPage;
class ResourceWindow;
class UploadPage;
class WatchPage;

// "GW附件下载监视器": a tray program over the monitor engine. Its pages show the download
// queue, the upload queue with its FTP dialogue and the site watch; its buttons and tray menu
// switch them on and off. The queues themselves are the engine's.
class MonitorWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("Gleanwell", "GW附件下载监视器");

    explicit MonitorWindow(tasks::Dispatcher& dispatcher, QWidget* parent = nullptr);
    ~MonitorWindow() override;

    // Starts the queues the settings ask for and the resource window's clock; the window stays
    // hidden behind its tray icon, or shows when there is no tray.
    void start(bool trayAvailable);
    // Stops every queue and, once all are out, ends the program.
    void exitProgram();

    DownloadPage* downloadPage() const { return m_downloads; }
    UploadPage* uploadPage() const { return m_uploads; }
    WatchPage* watchPage() const { return m_watch; }
    QTabWidget* pages() const { return m_pages; }
    QMenu* trayMenu() const { return m_trayMenu; }
    QAction* launchAction() const { return m_launch; }
    QAction* showAction() const { return m_show; }
    QAction* downloadAction() const { return m_downloadToggle; }
    QAction* watchAction() const { return m_watchToggle; }
    QAction* exitAction() const { return m_exit; }
    QAction* aboutAction() const { return m_about; }
    ResourceWindow* resourceWindow() const { return m_resource; }
    const monitor::Monitor& engine() const { return *m_monitor; }
    bool ended() const { return m_ended; }

    // The tray menu's toggles copy the buttons' captions; called when the menu opens.
    void updateTrayMenu();

signals:
    // Every queue is out after exitProgram.
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void makeTray();
    void bindEvents();
    void stateChanged();
    void toggleDownloads();
    void toggleWatch();
    void openSettings();
    void openTaskManager();
    void launchCollector();
    void showWindow();
    void showMessage(const QString& text);

    tasks::Dispatcher& m_dispatcher;
    std::unique_ptr<monitor::Monitor> m_monitor;
    QTabWidget* m_pages = nullptr;
    DownloadPage* m_downloads = nullptr;
    UploadPage* m_uploads = nullptr;
    WatchPage* m_watch = nullptr;
    QStatusBar* m_status = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_launch = nullptr;
    QAction* m_show = nullptr;
    QAction* m_downloadToggle = nullptr;
    QAction* m_watchToggle = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_about = nullptr;
    ResourceWindow* m_resource = nullptr;
    bool m_exiting = false;
    bool m_ended = false;
};

} // namespace gw::gwmon
