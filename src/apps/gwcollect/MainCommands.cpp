#include "MainCommands.h"

#include "HintWindow.h"
#include "RuleCommands.h"
#include "ScheduleDialog.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/Version.h"
#include "core/update/VersionCheck.h"
#include "exchange/PluginExportDialog.h"
#include "exchange/PluginImportDialog.h"
#include "exchange/PluginUpdateDialog.h"
#include "exchange/RuleExportDialog.h"
#include "exchange/RuleImportDialog.h"
#include "forum/ForumDialog.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/Manual.h"
#include "gui/ProgramLauncher.h"
#include "gui/Skins.h"
#include "gui/Text.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

namespace gw::gwcollect {

MainCommands::MainCommands(QMainWindow* window, CollectorParts parts)
    : QObject(window)
    , m_window(window)
    , m_parts(std::move(parts))
    , m_versionWork(new gui::BackgroundTask(this))
{
}

QAction* MainCommands::action(const QString& command) const
{
    for (QAction* each : m_window->findChildren<QAction*>()) {
        if (each->property("gwCommand").toString() == command)
            return each;
    }
    return nullptr;
}

QAction* MainCommands::add(QMenu* menu, const char* command, std::function<void()> handler, const QKeySequence& keys)
{
    QAction* existing = action(QString::fromUtf8(command));
    if (!existing) {
        existing = new QAction(gui::Ui::tr(command), m_window);
        existing->setProperty("gwCommand", QString::fromUtf8(command));
        if (!keys.isEmpty())
            existing->setShortcut(keys);
        connect(existing, &QAction::triggered, this, std::move(handler));
    }
    if (menu)
        menu->addAction(existing);
    return existing;
}

void MainCommands::buildMenus()
{
    QMenuBar* bar = m_window->menuBar();
    RuleCommands* rules = m_parts.rules;
    // Window keys that the posting editor does not use: its Ctrl+X stays cut, Ctrl+R replace.
    QMenu* operate = bar->addMenu(gui::Ui::tr("操作(&F)"));
    add(
        operate, QT_TRANSLATE_NOOP("Gleanwell", "快速登录"), [this] { quickLogin(); },
        QKeySequence(Qt::CTRL | Qt::Key_L));
    add(
        operate, QT_TRANSLATE_NOOP("Gleanwell", "刷新分类"), [this] { m_parts.reloadRules(); },
        QKeySequence(Qt::Key_F5));
    add(
        operate, QT_TRANSLATE_NOOP("Gleanwell", "刷新站点"), [this] { m_parts.refreshForums(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    operate->addSeparator();
    add(
        operate, QT_TRANSLATE_NOOP("Gleanwell", "退出程序"), [this] { m_window->close(); }, QKeySequence::Quit);

    QMenu* tools = bar->addMenu(gui::Ui::tr("工具(&T)"));
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "用户管理"), [this] { openForumDialog(ForumDialog::UserPage); });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "规则管理"), [this] { openRuleManager(); });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "系统设置"), [this] { m_parts.openSettings(); });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "定时采集"), [this] {
        ScheduleDialog dialog(m_window);
        gui::runDialog(dialog);
    });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "数据维护"), [this] { compactData(); });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "站点升级"), [this] {
        PluginUpdateDialog dialog(m_window);
        gui::runDialog(dialog);
    });
    add(tools, QT_TRANSLATE_NOOP("Gleanwell", "监视更新"), [this] { start(QStringLiteral("gwmon")); });
    m_skins = tools->addMenu(gui::Ui::tr("更换风格"));
    QMenu* outside = tools->addMenu(gui::Ui::tr("外部工具"));
    add(outside, QT_TRANSLATE_NOOP("Gleanwell", "插件管理"), [this] { start(QStringLiteral("boardwright")); });
    add(outside, QT_TRANSLATE_NOOP("Gleanwell", "登录工具"), [this] { start(QStringLiteral("gatehand")); });
    add(outside, QT_TRANSLATE_NOOP("Gleanwell", "升级数据库"), [this] { upgradeDatabase(); });

    QMenu* exchange = bar->addMenu(gui::Ui::tr("导入导出(&E)"));
    QMenu* plugins = exchange->addMenu(gui::Ui::tr("支持插件"));
    add(plugins, QT_TRANSLATE_NOOP("Gleanwell", "插件导出"), [this] {
        PluginExportDialog dialog(m_parts.currentForum(), m_window);
        gui::runDialog(dialog);
    });
    add(plugins, QT_TRANSLATE_NOOP("Gleanwell", "插件导入"), [this] {
        PluginImportDialog dialog(m_window);
        if (gui::runDialog(dialog) == QDialog::Accepted)
            m_parts.refreshForums();
    });
    QMenu* ruleMenu = exchange->addMenu(gui::Ui::tr("资源规则"));
    add(ruleMenu, QT_TRANSLATE_NOOP("Gleanwell", "规则导出"), [this] {
        RuleExportDialog dialog(m_parts.selectedRuleId() ? m_parts.selectedRuleTitle() : QString(), m_window);
        gui::runDialog(dialog);
    });
    add(ruleMenu, QT_TRANSLATE_NOOP("Gleanwell", "规则导入"), [rules] { rules->importRule(); });

    QMenu* help = bar->addMenu(gui::Ui::tr("帮助(&H)"));
    add(help, QT_TRANSLATE_NOOP("Gleanwell", "在线升级"), [this] { onlineUpdate(); });
    add(help, QT_TRANSLATE_NOOP("Gleanwell", "资源在线"), [this] { m_parts.openResources(); });
    add(help, QT_TRANSLATE_NOOP("Gleanwell", "在线帮助"), [this] { openHelp(); });
    add(help, QT_TRANSLATE_NOOP("Gleanwell", "使用说明"), [this] { openManual(); });
    add(help, QT_TRANSLATE_NOOP("Gleanwell", "关于"), [this] { m_parts.showAbout(); });
}

void MainCommands::buildToolBar(QToolBar* tools)
{
    const auto button = [&](const char* command, std::function<void()> handler) {
        tools->addAction(add(nullptr, command, std::move(handler)));
    };
    button(QT_TRANSLATE_NOOP("Gleanwell", " 添加规则"), [this] { m_parts.openEditor(0); });
    button(QT_TRANSLATE_NOOP("Gleanwell", "修改规则"), [this] {
        const int id = m_parts.selectedRuleId();
        if (id == 0)
            gui::Dialogs::error(m_window, gui::Ui::tr("请首先选中需要修改的规则。"));
        else
            m_parts.openEditor(id);
    });
    button(QT_TRANSLATE_NOOP("Gleanwell", "站点维护"), [this] { openForumDialog(ForumDialog::BasePage); });
    tools->addAction(action(QStringLiteral("规则管理")));
    tools->addAction(action(QStringLiteral("数据维护")));
    tools->addAction(action(QStringLiteral("插件管理")));
    button(QT_TRANSLATE_NOOP("Gleanwell", "导出规则"), [this] { action(QStringLiteral("规则导出"))->trigger(); });
    button(QT_TRANSLATE_NOOP("Gleanwell", "导入规则"), [this] { action(QStringLiteral("规则导入"))->trigger(); });
    tools->addAction(action(QStringLiteral("系统设置")));
    tools->addAction(action(QStringLiteral("资源在线")));
    button(QT_TRANSLATE_NOOP("Gleanwell", "关于软件"), [this] { m_parts.showAbout(); });
    tools->addAction(action(QStringLiteral("退出程序")));
}

void MainCommands::buildSkinMenu()
{
    m_skins->clear();
    auto* group = new QActionGroup(m_skins);
    const QString current = gui::Skins::current();
    for (const QString& name : gui::Skins::choices()) {
        QAction* entry = m_skins->addAction(gui::Skins::title(name));
        entry->setCheckable(true);
        entry->setChecked(name == current);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, name] {
            gui::Skins::choose(*qApp, name);
            buildSkinMenu();
        });
    }
    checkVersion();
}

bool MainCommands::busy() const
{
    return m_versionWork->busy() || m_loginRunning;
}

void MainCommands::checkVersion()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    if (options.versionUrl.empty() && options.updateUrl.empty())
        return; // nowhere to ask
    m_versionWork->run([this, options]() -> std::function<void()> {
        const auto offered = update::fetchOfferedVersion(options, kVersionFour);
        const bool newer = offered.ok && update::offerIsNewer(offered.version, kVersionFour);
        return [this, newer, version = QString::fromStdString(offered.version), address = options.updateUrl] {
            if (newer) {
                HintWindow::showHint(gui::Ui::tr("发现新版本程序，点击查看升级信息"),
                                     QUrl(QString::fromStdString(address)));
                emit newerVersion(version);
            }
            emit versionChecked();
        };
    });
}

void MainCommands::quickLogin()
{
    if (m_loginRunning)
        return; // one quick login at a time
    m_loginRunning = true;
    auto* dialog = new ForumDialog(ForumDialog::UserPage, m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ForumDialog::forumLoaded, dialog, &ForumDialog::quickLogin, Qt::SingleShotConnection);
    connect(dialog, &ForumDialog::loginFinished, dialog, &QWidget::close);
    connect(dialog, &QObject::destroyed, this, [this] { m_loginRunning = false; });
    dialog->show();
}

void MainCommands::openForumDialog(int page)
{
    ForumDialog dialog(static_cast<ForumDialog::Page>(page), m_window);
    gui::runDialog(dialog);
    m_parts.refreshForums();
}

void MainCommands::openRuleManager()
{
    m_parts.openEditor(0);
}

// The window closes only if the launcher reports success, so a program that cannot be started does
// not leave the user with nothing open.
void MainCommands::start(const QString& program, bool thenClose)
{
    if (gui::ProgramLauncher::start(program, m_window) && thenClose)
        m_window->close();
}

void MainCommands::compactData()
{
    if (gui::Dialogs::ask(
            m_window,
            gui::Ui::tr(
                "数据压缩功能需要暂时关闭本程序，压缩完毕后可以按照提示启动本程序。\r\n确定要退出并压缩数据吗？")))
        start(QStringLiteral("shrinkwell"), true);
}

void MainCommands::upgradeDatabase()
{
    if (gui::Dialogs::ask(
            m_window,
            gui::Ui::tr(
                "升级数据库时需要关闭GW相关程序，请确认已经退出了所有GW程序，点击是将关闭主程序并启动数据升级程序。")))
        start(QStringLiteral("regrader"), true);
}

void MainCommands::onlineUpdate()
{
    if (gui::Dialogs::ask(m_window, gui::Ui::tr("升级程序将关闭ＧＷ主程序，是否启动升级程序？")))
        start(QStringLiteral("freshen"), true);
}

void MainCommands::openHelp()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    if (options.helpUrl.empty())
        gui::Dialogs::notice(m_window, gui::Ui::tr("没有设置在线帮助的地址（SysConfig.ini 中 [Collector] HelpURL）。"));
    else
        QDesktopServices::openUrl(QUrl(QString::fromStdString(options.helpUrl)));
}

void MainCommands::openManual()
{
    gui::openManual(m_window, QStringLiteral("gwcollect"), QStringLiteral("main"));
}

} // namespace gw::gwcollect
