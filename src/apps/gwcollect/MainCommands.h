#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QUrl;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class RuleCommands;

// What the commands ask of the window they serve.
struct CollectorParts
{
    RuleCommands* rules = nullptr;
    std::function<void()> reloadRules;
    std::function<void()> refreshForums;
    std::function<void()> openSettings;
    std::function<void()> openResources;
    std::function<void()> showAbout;
    std::function<void(int ruleId)> openEditor; // 0: a new rule
    std::function<int()> selectedRuleId; // 0: none
    std::function<QString()> selectedRuleTitle;
    std::function<QString()> currentForum;
};

// The collector's menus, tool bar and the commands behind them that reach beyond the window:
// dialogs, the other programs, the skin menu and the version check. Each command that starts
// work refuses to start it again while it is pending.
class MainCommands final : public QObject
{
    Q_OBJECT

public:
    MainCommands(QMainWindow* window, CollectorParts parts);

    void buildMenus();
    void buildToolBar(QToolBar* tools);
    // "更换风格": "默认" and the skins, the current one checked; also runs the version check.
    void buildSkinMenu();
    void checkVersion();
    bool busy() const;

    // The action of a menu entry or tool button by its command: its caption as the source writes
    // it (in Chinese), whatever language the windows speak.
    QAction* action(const QString& command) const;
    QMenu* skinMenu() const { return m_skins; }

    void quickLogin();
    void openForumDialog(int page);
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
    // The command's action (made once, captioned in the windows' language), put on the menu.
    QAction* add(QMenu* menu, const char* command, std::function<void()> handler, const QKeySequence& keys = {});
    // Starts a program of the suite (or outside it), and closes the window after when asked.
    void start(const QString& program, bool thenClose = false);

    QMainWindow* m_window;
    CollectorParts m_parts;
    gui::BackgroundTask* m_versionWork;
    QMenu* m_skins = nullptr;
    bool m_loginRunning = false;
};

} // namespace gw::gwcollect
