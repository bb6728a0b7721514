#include "CollectorWindow.h"

#include "ArticleView.h"
#include "OfflinePage.h"
#include "ResourceDialog.h"
#include "RuleCommands.h"
#include "RuleTree.h"
#include "SettingsDialog.h"
#include "TaskFrame.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/store/IniOptions.h"
#include "editor/RuleEditor.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/ProgramMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace gw::gwcollect {

CollectorWindow::CollectorWindow(net::Dispatcher& dispatcher, QWidget* parent)
    : QMainWindow(parent)
    , m_dispatcher(dispatcher)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(QString::fromUtf8(kTitle));
    makeToolBar();

    auto* forumBar = new QWidget;
    auto* forumRow = new QHBoxLayout(forumBar);
    forumRow->setContentsMargins(6, 2, 6, 2);
    forumRow->addWidget(new QLabel(QStringLiteral("当前站点：")));
    forumRow->addWidget(m_forums = new QComboBox);
    forumRow->addWidget(new QLabel(QStringLiteral("板块列表：")));
    forumRow->addWidget(m_boards = new QComboBox);
    forumRow->addWidget(m_redirect = new QCheckBox(QStringLiteral("规则重定向")));
    forumRow->addStretch();
    m_forums->setToolTip(QStringLiteral("发布站点列表"));
    m_boards->setToolTip(QStringLiteral("已有版块列表"));
    m_forums->setMinimumWidth(160);
    m_boards->setMinimumWidth(160);
    m_redirect->setToolTip(
        QStringLiteral("打开采集窗口前选中这里可以选择需要提交的目的论坛和版块而忽略规则中设定的目标论坛和版块"));
    m_forums->setEnabled(false);
    m_boards->setEnabled(false);
    connect(m_redirect, &QCheckBox::toggled, m_forums, &QWidget::setEnabled);
    connect(m_redirect, &QCheckBox::toggled, m_boards, &QWidget::setEnabled);
    connect(m_forums, &QComboBox::textActivated, this, &CollectorWindow::fillBoards);

    m_pages = new QStackedWidget;
    m_pages->addWidget(m_home = makeHomePage());
    m_pages->addWidget(m_offline = new OfflinePage);
    m_pages->addWidget(m_article = new ArticleView);
    m_pages->addWidget(m_posting = new QWidget); // "论坛发贴", the manual posting page to come

    auto* splitter = new QSplitter;
    splitter->addWidget(makeLeftPanel());
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 220, 700 });

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(forumBar);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(false);
    resize(960, 640);

    connect(m_tree, &RuleTree::collectRequested, this, &CollectorWindow::openRun);
    connect(m_tree, &RuleTree::offlineRequested, this, [this](int ruleId, const QString& title) {
        m_offline->showRule(ruleId, title);
        m_pages->setCurrentWidget(m_offline);
    });
    connect(m_offline, &OfflinePage::openRequested, m_article, &ArticleView::showArticle);
    connect(m_article, &ArticleView::articleShown, this, [this] { m_pages->setCurrentWidget(m_article); });
    connect(m_article->backButton(), &QPushButton::clicked, this, [this] { m_pages->setCurrentWidget(m_offline); });
    connect(m_offline->closeButton(), &QPushButton::clicked, this, [this] { m_pages->setCurrentWidget(m_home); });

    bindTreeCommands();
    m_tree->reload();
    refreshForums();
}

void CollectorWindow::bindTreeCommands()
{
    m_commands = new RuleCommands(m_tree, this);
    const QHash<QString, std::function<void()>> commands = {
        { QStringLiteral("新建分类"), [this] { m_commands->newCategory(); } },
        { QStringLiteral("修改分类"), [this] { m_commands->editCategory(); } },
        { QStringLiteral("删除分类"), [this] { m_commands->deleteCategory(); } },
        { QStringLiteral("新建规则"), [this] { openEditor(0); } },
        { QStringLiteral("修改规则"), [this] { openEditor(m_tree->selectedRuleId()); } },
        { QStringLiteral("复制规则"), [this] { m_commands->copyRule(); } },
        { QStringLiteral("加入快享"), [this] { m_commands->shareRule(); } },
        { QStringLiteral("导出规则"), [this] { m_commands->exportRule(); } },
    };
    for (QAction* action : m_tree->laterActions()) {
        if (const auto command = commands.find(action->text()); command != commands.end()) {
            connect(action, &QAction::triggered, this, *command);
            action->setVisible(true);
        }
    }
}

RuleEditor* CollectorWindow::openEditor(int ruleId)
{
    auto* editor = new RuleEditor(ruleId, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowModality(Qt::NonModal);
    // What the editor saves shows in this tree too.
    connect(editor, &RuleEditor::saveFinished, m_tree, &RuleTree::reload);
    editor->show();
    return editor;
}

CollectorWindow::~CollectorWindow()
{
    // Each frame stops its run and waits for its threads.
    qDeleteAll(frames());
}

void CollectorWindow::makeToolBar()
{
    QToolBar* tools = addToolBar(QStringLiteral("工具栏"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addAction(QStringLiteral("系统设置"), this, &CollectorWindow::openSettings);
    tools->addAction(QStringLiteral("资源在线"), this, &CollectorWindow::openResources);
    tools->addAction(QStringLiteral("刷新列表"), this, [this] { m_tree->reload(); });
    tools->addAction(QStringLiteral("刷新站点"), this, &CollectorWindow::refreshForums);
    tools->addAction(QStringLiteral("关于"), this, &CollectorWindow::showAbout);
}

QWidget* CollectorWindow::makeLeftPanel()
{
    auto* panel = new QTabWidget;
    panel->addTab(m_tree = new RuleTree, QStringLiteral("资源面板"));
    auto* tools = new QWidget;
    auto* toolLayout = new QVBoxLayout(tools);
    // Bound to the manual posting commands when they come.
    for (const char* caption : { "转贴工具", "重新发布", "返回" }) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        button->setMinimumHeight(48);
        button->setEnabled(false);
        toolLayout->addWidget(button);
    }
    toolLayout->addStretch();
    panel->addTab(tools, QStringLiteral("工具面板"));
    return panel;
}

QWidget* CollectorWindow::makeHomePage()
{
    auto* page = new QWidget;
    m_wizard = new QTextBrowser;
    m_wizard->setOpenLinks(false);
    const auto wizard = store::Home::path() / "HtmlWizard" / "index.html";
    if (std::filesystem::exists(wizard))
        m_wizard->setSource(QUrl::fromLocalFile(QString::fromStdString(wizard.string())));
    else
        m_wizard->setHtml(QStringLiteral("<h2>GW论坛数据采集器</h2><p>双击左边规则树中的一条规则开始采集。</p>"));
    m_runs = new QTabWidget;
    m_runs->setDocumentMode(true);
    m_runs->hide();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wizard, 1);
    layout->addWidget(m_runs, 1);
    return page;
}

void CollectorWindow::refreshForums()
{
    const bool started = m_work->run([this]() -> std::function<void()> {
        store::TDM_DB db;
        QStringList names;
        int current = 0;
        for (const auto& row : db.InitSiteList()) {
            if (row[1] == "启用中")
                current = static_cast<int>(names.size()); // the last one marked
            names.append(QString::fromStdString(row[0]));
        }
        QStringList boards;
        if (!names.isEmpty()) {
            for (const auto& board : db.GetForumList(db.GetBBSConfig(names[current].toStdString(), false).ID))
                boards.append(QString::fromStdString(board));
        }
        return [this, names, current, boards] {
            m_forums->clear();
            m_forums->addItems(names);
            m_forums->setCurrentIndex(current);
            m_boards->clear();
            m_boards->addItems(boards);
        };
    });
    if (!started)
        QTimer::singleShot(50, this, &CollectorWindow::refreshForums);
}

void CollectorWindow::fillBoards(const QString& forum)
{
    const bool started = m_work->run([this, forum]() -> std::function<void()> {
        store::TDM_DB db;
        QStringList boards;
        for (const auto& board : db.GetForumList(db.GetBBSConfig(forum.toStdString(), false).ID))
            boards.append(QString::fromStdString(board));
        return [this, boards] {
            m_boards->clear();
            m_boards->addItems(boards);
        };
    });
    if (!started)
        QTimer::singleShot(50, this, [this, forum] { fillBoards(forum); });
}

bool CollectorWindow::busy() const
{
    return m_work->busy() || m_tree->loading();
}

QList<TaskFrame*> CollectorWindow::frames() const
{
    QList<TaskFrame*> list;
    for (int i = 0; i < m_runs->count(); ++i) {
        if (auto* frame = qobject_cast<TaskFrame*>(m_runs->widget(i)))
            list.append(frame);
    }
    return list;
}

TaskFrame* CollectorWindow::openRun(int ruleId, const QString& title)
{
    for (TaskFrame* frame : frames()) {
        if (frame->settings().RuleID == ruleId) {
            m_runs->setCurrentWidget(frame);
            m_pages->setCurrentWidget(m_home);
            return frame;
        }
    }
    store::TIniOptions options;
    store::LoadOptions(options, store::Home::settingsPath());
    TaskSettings settings;
    settings.RuleID = ruleId;
    settings.RuleTitle = title;
    settings.ThreadMax = options.ThreadMax;
    settings.PostDelay = options.PostDelay;
    if (m_redirect->isChecked()) {
        settings.RedirectForum = m_forums->currentText();
        settings.RedirectBoard = m_boards->currentText();
    }
    auto* frame = new TaskFrame(m_dispatcher, settings);
    connect(frame, &TaskFrame::closeRequested, this, [this, frame] { closeRun(frame); });
    m_runs->addTab(frame, title);
    m_runs->setCurrentWidget(frame);
    m_wizard->hide();
    m_runs->show();
    m_pages->setCurrentWidget(m_home);
    frame->load();
    return frame;
}

void CollectorWindow::closeRun(TaskFrame* frame)
{
    connect(
        frame, &TaskFrame::closeable, this,
        [this, frame] {
            m_runs->removeTab(m_runs->indexOf(frame));
            frame->deleteLater();
            if (m_runs->count() == 0) {
                m_runs->hide();
                m_wizard->show();
            }
            if (m_quitting && m_runs->count() == 0)
                close();
        },
        Qt::SingleShotConnection);
    frame->requestClose();
}

void CollectorWindow::openSettings()
{
    SettingsDialog dialog(this);
    dialog.exec();
}

void CollectorWindow::openResources()
{
    ResourceDialog dialog(this);
    dialog.exec();
}

void CollectorWindow::showAbout()
{
    gui::Dialogs::about(this, QStringLiteral("关于 ") + QString::fromUtf8(kTitle),
                        gui::AboutText({ QStringLiteral("gwcollect"), QString::fromUtf8(kTitle),
                                         QStringLiteral("Collects articles by rules and posts them to forums.") }));
}

void CollectorWindow::closeEvent(QCloseEvent* event)
{
    // Busy runs stop first; the window closes once the last tab has gone.
    if (m_runs->count() > 0) {
        m_quitting = true;
        statusBar()->showMessage(QString::fromUtf8(TaskFrame::kStopping));
        for (TaskFrame* frame : frames())
            closeRun(frame);
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace gw::gwcollect
