#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QUrl;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class CollectorWindow;

// The collector's menus, tool bar and the commands behind them that reach beyond the window:
// dialogs, the other programs, the skin menu and the version check. Each command that starts
// work refuses to start it again while it is pending.
class MainCommands final : public QObject
{
    Q_OBJECT

public:
    explicit MainCommands(CollectorWindow* window);

    void buildMenus();
    void buildToolBar(QToolBar* tools);
    // "更换风格": "默认" and the skins, the current one checked; also runs the version check.
    void buildSkinMenu();
    void checkVersion();
    bool busy() const;

    // The action of a menu entry or tool button by its caption.
    QAction* action(const QString& caption) const;
    QMenu* skinMenu() const { return m_skins; }

    void quickLogin();
    void openSite(int page);
    void openRuleManager();
    void compactData();
    void upgradeDatabase();
    void onlineUpdate();
    void openHelp();
    void openManual();

signals:
    // The version check found a newer version (the hint is shown too).
    void newerVersion(const QString& version);
    void versionChecked();

private:
    QAction* add(QMenu* menu, const QString& caption, std::function<void()> handler, const QKeySequence& keys = {});
    // Starts a program of the suite (or outside it), and closes the window after when asked.
    void start(const QString& program, bool thenClose = false);

    CollectorWindow* m_window;
    gui::BackgroundTask* m_versionWork;
    QMenu* m_skins = nullptr;
    bool m_loginRunning = false;
};

} // namespace gw::gwcollect
