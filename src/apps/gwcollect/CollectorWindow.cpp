#include "CollectorWindow.h"

#include "ArticleView.h"
#include "MainCommands.h"
#include "NewsTicker.h"
#include "OfflinePage.h"
#include "ResourceDialog.h"
#include "RuleCommands.h"
#include "RuleTree.h"
#include "SettingsDialog.h"
#include "TaskFrame.h"
#include "core/collect/run/RunSchedule.h"
#include "core/forum/WebForms.h"
#include "core/html/RssFeed.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "editor/RuleEditor.h"
#include "forum/ForumDialog.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Manual.h"
#include "gui/ProgramMain.h"
#include "gui/Text.h"
#include "posting/PostPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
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
#include <ctime>

#include <filesystem>

namespace gw::gwcollect {

CollectorWindow::CollectorWindow(tasks::Dispatcher& dispatcher, QWidget* parent)
    : QMainWindow(parent)
    , m_dispatcher(dispatcher)
    , m_work(new gui::BackgroundTask(this))
    , m_newsWork(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr(kTitle));
    makeToolBar();
    gui::bindManualKey(this, QStringLiteral("gwcollect"), [] { return QStringLiteral("main"); });

    auto* forumBar = new QWidget;
    auto* forumRow = new QHBoxLayout(forumBar);
    forumRow->setContentsMargins(6, 2, 6, 2);
    m_forums = new QComboBox;
    forumRow->addWidget(gui::fieldLabel(gui::Ui::tr("当前站点："), m_forums));
    forumRow->addWidget(m_forums);
    m_boards = new QComboBox;
    forumRow->addWidget(gui::fieldLabel(gui::Ui::tr("版块列表："), m_boards));
    forumRow->addWidget(m_boards);
    forumRow->addWidget(m_redirect = new QCheckBox(gui::Ui::tr("规则重定向")));
    forumRow->addStretch();
    forumRow->addWidget(m_ticker = new NewsTicker);
    m_ticker->setFixedSize(300, m_ticker->sizeHint().height());
    m_forums->setToolTip(gui::Ui::tr("发布站点列表"));
    m_boards->setToolTip(gui::Ui::tr("已有版块列表"));
    m_forums->setMinimumWidth(160);
    m_boards->setMinimumWidth(160);
    m_redirect->setToolTip(
        gui::Ui::tr("打开采集窗口前选中这里可以选择需要提交的目的论坛和版块而忽略规则中设定的目标论坛和版块"));
    m_forums->setEnabled(false);
    m_boards->setEnabled(false);
    connect(m_redirect, &QCheckBox::toggled, m_forums, &QWidget::setEnabled);
    connect(m_redirect, &QCheckBox::toggled, m_boards, &QWidget::setEnabled);
    connect(m_forums, &QComboBox::textActivated, this, &CollectorWindow::fillBoards);

    m_pages = new QStackedWidget;
    m_pages->addWidget(m_home = makeHomePage());
    m_pages->addWidget(m_offline = new OfflinePage);
    m_pages->addWidget(m_article = new ArticleView);
    m_pages->addWidget(m_posting = new PostPage);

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
    // Smaller, the run tab's buttons and the toolbar's commands would cover each other.
    setMinimumSize(760, 460);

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
    CollectorParts parts;
    parts.rules = m_ruleCommands;
    parts.reloadRules = [this] { m_tree->reload(); };
    parts.refreshForums = [this] { refreshForums(); };
    parts.openSettings = [this] { openSettings(); };
    parts.openResources = [this] { openResources(); };
    parts.showAbout = [this] { showAbout(); };
    parts.openEditor = [this](int ruleId) { openEditor(ruleId); };
    parts.selectedRuleId = [this] { return m_tree->selectedRuleId(); };
    parts.selectedRuleTitle = [this] { return m_tree->selectedTitle(); };
    parts.currentForum = [this] { return m_forums->currentText(); };
    m_mainCommands = new MainCommands(this, std::move(parts));
    m_mainCommands->buildMenus();
    m_mainCommands->buildToolBar(m_toolBar);
    m_toolBar->addAction(gui::Ui::tr("刷新列表"), this, [this] { m_tree->reload(); });
    connect(m_wizard, &QTextBrowser::anchorClicked, this, &CollectorWindow::wizardLink);
    m_tree->reload();
    refreshForums();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { runDueRules(std::time(nullptr)); });
    clock->start(30000);
}

void CollectorWindow::runDueRules(std::int64_t now)
{
    const auto file = collect::RunSchedule::fileIn(store::Home::path());
    auto schedule = collect::RunSchedule::load(file);
    bool changed = false;
    for (const int ruleId : schedule.due(now)) {
        // Titles from the tree: a rule it does not show (deleted since) is not run.
        const QTreeWidgetItem* item = m_tree->findRule(ruleId);
        if (!item)
            continue;
        TaskFrame* frame = openRun(ruleId, item->text(0));
        if (frame->running())
            continue;
        frame->startUnattended();
        schedule.started(ruleId, now);
        changed = true;
    }
    if (!changed)
        return;
    try {
        schedule.save(file);
    } catch (const std::exception& e) {
        statusBar()->showMessage(gui::Ui::tr("定时采集的时间没有保存：") + QString::fromUtf8(e.what()));
    }
}

void CollectorWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_mainCommands->buildSkinMenu(); // and the version check
    }
}

bool CollectorWindow::wizardLink(const QUrl& url)
{
    // The command is what the link names relative to the wizard's folder: a number of one or
    // two digits runs a command, anything else is followed.
    const QString folder = QString::fromStdString((store::Home::path() / "HtmlWizard").string()) + QLatin1Char('/');
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    const QString command = target.startsWith(folder) ? target.mid(folder.size()) : target;
    bool number = false;
    const int code = command.toInt(&number);
    if (command.size() >= 3 || !number) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
        else
            m_wizard->setSource(url);
        return false;
    }
    switch (code) {
    case 0:
        m_mainCommands->openForumDialog(ForumDialog::BasePage);
        break;
    case 1:
        openEditor(0);
        break;
    case 2:
        if (const int id = m_tree->selectedRuleId())
            openRun(id, m_tree->selectedTitle());
        else
            gui::Dialogs::error(this, gui::Ui::tr("请选中需要采集的规则"));
        break;
    case 3:
        m_mainCommands->openForumDialog(ForumDialog::UserPage);
        break;
    case 4:
        m_mainCommands->openForumDialog(ForumDialog::BoardPage);
        break;
    case 5:
        m_mainCommands->quickLogin();
        break;
    case 6:
        close();
        break;
    default:
        break;
    }
    return true;
}

// Refreshes the page before it comes to the front.
void CollectorWindow::showPosting()
{
    m_posting->refresh();
    m_pages->setCurrentWidget(m_posting);
}

void CollectorWindow::fetchNews()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    if (m_feedFailed || options.newsFeed.empty() || m_newsWork->busy())
        return;
    m_newsWork->run([this, feed = options.newsFeed]() -> std::function<void()> {
        const auto fetched = forum::fetchPage(feed, {}, {}, true);
        if (!fetched.ok)
            return [this] { m_feedFailed = true; }; // quiet: later answers are not waited for
        auto items = html::parseRss(fetched.page);
        return [this, items = std::move(items)]() mutable {
            if (!m_feedFailed)
                m_ticker->setItems(std::move(items));
        };
    });
}

void CollectorWindow::bindTreeCommands()
{
    m_ruleCommands = new RuleCommands(m_tree, this);
    const QHash<QString, std::function<void()>> commands = {
        { gui::Ui::tr("新建分类"), [this] { m_ruleCommands->newCategory(); } },
        { gui::Ui::tr("修改分类"), [this] { m_ruleCommands->editCategory(); } },
        { gui::Ui::tr("删除分类"), [this] { m_ruleCommands->deleteCategory(); } },
        { gui::Ui::tr("新建规则"), [this] { openEditor(0); } },
        { gui::Ui::tr("修改规则"), [this] { openEditor(m_tree->selectedRuleId()); } },
        { gui::Ui::tr("复制规则"), [this] { m_ruleCommands->copyRule(); } },
        { gui::Ui::tr("加入快享"), [this] { m_ruleCommands->shareRule(); } },
        { gui::Ui::tr("导出规则"), [this] { m_ruleCommands->exportRule(); } },
    };
    for (QAction* action : m_tree->laterActions()) {
        if (const auto command = commands.find(action->text()); command != commands.end()) {
            connect(action, &QAction::triggered, this, *command);
            action->setVisible(true);
        }
    }
}

// The editor deletes itself when closed, so the returned pointer is good only until then. It is
// not modal, which lets several editors stay open beside the window.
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

// The frames are deleted here, while the tab widget that frames() reads still exists, and not left
// to Qt's later clean-up of child widgets. The list is a separate copy, so deleting a frame does
// not disturb the loop over it.
CollectorWindow::~CollectorWindow()
{
    // Each frame stops its run and waits for its threads.
    qDeleteAll(frames());
}

void CollectorWindow::makeToolBar()
{
    m_toolBar = addToolBar(gui::Ui::tr("工具栏"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QWidget* CollectorWindow::makeLeftPanel()
{
    auto* panel = new QTabWidget;
    panel->addTab(m_tree = new RuleTree, gui::Ui::tr("资源面板"));
    auto* tools = new QWidget;
    auto* toolLayout = new QVBoxLayout(tools);
    const auto button = [&](const QString& caption, const QString& hint, auto slot) {
        auto* b = new QPushButton(caption);
        b->setMinimumHeight(48);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        toolLayout->addWidget(b);
    };
    button(gui::Ui::tr("转贴工具"), gui::Ui::tr("转贴工具"), [this] { showPosting(); });
    button(gui::Ui::tr("重新发布"), gui::Ui::tr("重新发布已采集到的内容"),
           [this] { gui::Dialogs::notice(this, gui::Ui::tr("本功能暂未开放！")); });
    button(gui::Ui::tr("返回"), gui::Ui::tr("返回资源面板"), [this, panel] {
        m_pages->setCurrentWidget(m_home);
        panel->setCurrentIndex(0);
    });
    toolLayout->addStretch();
    panel->addTab(tools, gui::Ui::tr("工具面板"));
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
        m_wizard->setHtml(gui::Ui::tr("<h2>GW论坛数据采集器</h2><p>双击左边规则树中的一条规则开始采集。</p>"));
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
        store::Database db;
        store::ForumStore store(db);
        const auto forums = store.list();
        QStringList names;
        int current = 0;
        for (const auto& forum : forums) {
            if (forum.isCurrent)
                current = static_cast<int>(names.size()); // the last one marked
            names.append(QString::fromStdString(forum.name));
        }
        QStringList boards;
        if (!forums.empty()) {
            for (const auto& board : store.boardNames(forums[static_cast<std::size_t>(current)].id))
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
        store::Database db;
        store::ForumStore store(db);
        QStringList boards;
        if (const auto id = store.idOf(forum.toStdString())) {
            for (const auto& board : store.boardNames(*id))
                boards.append(QString::fromStdString(board));
        }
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
    return m_work->busy() || m_tree->loading() || m_newsWork->busy() || m_mainCommands->busy() || m_posting->busy();
}

// Returns a list of its own, so callers may close or delete frames while they go through it.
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
        if (frame->settings().ruleId == ruleId) {
            m_runs->setCurrentWidget(frame);
            m_pages->setCurrentWidget(m_home);
            return frame;
        }
    }
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    TaskSettings settings;
    settings.ruleId = ruleId;
    settings.ruleTitle = title;
    settings.threadMax = options.threadMax;
    settings.postDelay = options.postDelay;
    if (m_redirect->isChecked()) {
        settings.redirectForum = m_forums->currentText();
        settings.redirectBoard = m_boards->currentText();
    }
    auto* frame = new TaskFrame(m_dispatcher, settings);
    connect(frame, &TaskFrame::closeRequested, this, [this, frame] { closeRun(frame); });
    m_runs->addTab(frame, title);
    m_runs->setCurrentWidget(frame);
    m_wizard->hide();
    m_runs->show();
    m_pages->setCurrentWidget(m_home);
    frame->load();
    fetchNews();
    return frame;
}

// Closing takes two steps: the frame is asked to stop, and its tab goes only when it answers with
// closeable. The connection is made before the request, since the answer may come at once, and it
// ends after one use.
void CollectorWindow::closeRun(TaskFrame* frame)
{
    connect(
        frame, &TaskFrame::closeable, this,
        [this, frame] {
            // removeTab takes the page out of the tabs without deleting it. The frame is deleted
            // later, by the event loop, because this code is running inside one of its own
            // signals.
            m_runs->removeTab(m_runs->indexOf(frame));
            frame->deleteLater();
            if (m_runs->count() == 0) {
                m_runs->hide();
                m_wizard->show();
            }
            // When the window is on its way out, the last tab to leave closes it again; closeEvent
            // then finds no tabs and accepts.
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
    gui::Dialogs::about(this, gui::Ui::tr("关于 ") + gui::Ui::tr(kTitle),
                        gui::aboutText({ QStringLiteral("gwcollect"), gui::Ui::tr(kTitle),
                                         QStringLiteral("Collects articles by rules and posts them to forums.") }));
}

void CollectorWindow::closeEvent(QCloseEvent* event)
{
    // Busy runs stop first; the window closes once the last tab has gone.
    if (m_runs->count() > 0) {
        m_quitting = true;
        statusBar()->showMessage(gui::Ui::tr(TaskFrame::kStopping));
        for (TaskFrame* frame : frames())
            closeRun(frame);
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace gw::gwcollect
