/*
 * Drives one collection tab: it loads a rule and its run in the background, starts the run and
 * turns the run's callbacks into table rows, counters, log lines and button states. Control goes
 * from load() through bindRun() to start(), and ends in runFinished(), after which start() loads a
 * fresh run. List pages arrive in showPage(), which keeps their rows in m_pageRows so that
 * showRows() can draw a page again and setArticleStatus() can update one that is off screen. The
 * flags m_closing and m_startWhenLoaded carry a wish to close or to start across the asynchronous
 * load.
 */
#include "TaskFrame.h"

#include "RuleTestWindow.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/CollectionRun.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "gui/BackgroundTask.h"
#include "gui/CoreWords.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/ProgramLauncher.h"
#include "gui/Text.h"
#include "gui/Translations.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace gw::gwcollect {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// Adds a caption and a value label to the bar and returns the value label, so the caller can keep
// it and change its text later.
QLabel* panel(QHBoxLayout* bar, const QString& caption, const QString& value = {})
{
    bar->addWidget(new QLabel(caption));
    auto* label = new QLabel(value);
    label->setMinimumWidth(40);
    bar->addWidget(label);
    return label;
}

} // namespace

TaskFrame::TaskFrame(tasks::Dispatcher& dispatcher, TaskSettings settings, QWidget* parent)
    : QWidget(parent)
    , m_dispatcher(dispatcher)
    , m_settings(std::move(settings))
    , m_work(new gui::BackgroundTask(this))
{
    m_articles = new QTreeWidget;
    m_articles->setRootIsDecorated(false);
    m_articles->setAlternatingRowColors(true);
    m_articles->setHeaderLabels({ gui::Ui::tr("标题"), gui::Ui::tr("采集地址"), gui::Ui::tr("当前状态") });
    m_articles->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_articles->header()->setStretchLastSection(false);
    m_articles->setColumnWidth(0, 260);
    m_articles->setColumnWidth(2, 140);
    m_articles->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* preview = new QAction(gui::Ui::tr("预览结果"), m_articles);
    auto* open = new QAction(gui::Ui::tr("打开页面"), m_articles);
    m_articles->addAction(preview);
    m_articles->addAction(open);
    connect(preview, &QAction::triggered, this, &TaskFrame::previewSelected);
    connect(m_articles, &QTreeWidget::itemDoubleClicked, this, &TaskFrame::previewSelected);
    connect(open, &QAction::triggered, this, [this] {
        if (auto* item = m_articles->currentItem())
            QDesktopServices::openUrl(QUrl(item->text(1)));
    });

    auto* status = new QHBoxLayout;
    m_queued = panel(status, gui::Ui::tr("总条数："), QStringLiteral("0"));
    m_done = panel(status, gui::Ui::tr("已完成："), QStringLiteral("0"));
    m_listStatus = panel(status, gui::Ui::tr("索引状态："));
    m_listStatus->setMinimumWidth(200);
    status->addStretch();
    m_pageBox = new QComboBox;
    m_pageBox->setToolTip(gui::Ui::tr("查看本次运行的每一个列表页和它的文章结果"));
    m_pageBox->setMinimumContentsLength(6);
    status->addWidget(gui::fieldLabel(gui::Ui::tr("查看："), m_pageBox));
    status->addWidget(m_pageBox);
    // activated fires for the user's choice and not for setCurrentIndex(), so showRows() can move
    // the box without calling itself again.
    connect(m_pageBox, &QComboBox::activated, this,
            [this](int index) { showRows(m_pageBox->itemData(index).toInt()); });

    m_bottom = new QWidget;
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_all = new QCheckBox(gui::Ui::tr("全部选中")));
    bottom->addWidget(m_reverse = new QCheckBox(gui::Ui::tr("倒序采集")));
    m_reverse->setToolTip(gui::Ui::tr("选中这里，生成的文章列表将是倒序排列的。"));
    bottom->addWidget(m_manual = new QCheckBox(gui::Ui::tr("手动模式")));
    bottom->addStretch();
    // The captions are marked for translation here and translated in the loop body. std::pair
    // turns the literals into const char*, so captions of different lengths still give one element
    // type.
    for (auto [button, caption] : { std::pair { &m_start, QT_TRANSLATE_NOOP("Gleanwell", "开始采集") },
                                    std::pair { &m_pause, QT_TRANSLATE_NOOP("Gleanwell", "暂停") },
                                    std::pair { &m_stop, QT_TRANSLATE_NOOP("Gleanwell", "停止") },
                                    std::pair { &m_previous, QT_TRANSLATE_NOOP("Gleanwell", "上一页") },
                                    std::pair { &m_next, QT_TRANSLATE_NOOP("Gleanwell", "下一页") },
                                    std::pair { &m_close, QT_TRANSLATE_NOOP("Gleanwell", "关闭") } }) {
        *button = new QPushButton(gui::Ui::tr(caption));
        bottom->addWidget(*button);
    }
    m_pause->setEnabled(false);
    m_previous->setEnabled(false);
    m_logButton = new QPushButton(gui::Ui::tr("运行日志"));
    m_logButton->setToolTip(gui::Ui::tr("打开本次运行的日志：每篇文章的每一步，以及运行结果"));
    m_logButton->setEnabled(false);
    // Puts the log button before the last item. The bar holds three check boxes, a stretch and six
    // buttons, so count() is 10 and the button goes in at index 9, pushing "关闭" to the end.
    bottom->insertWidget(bottom->count() - 1, m_logButton);
    connect(m_logButton, &QPushButton::clicked, this, [this] {
        if (m_log && !m_log->file().empty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(m_log->file().string())));
    });
    m_stoppingLabel = new QLabel(gui::Ui::tr(kStopping));
    m_stoppingLabel->hide();
    m_summary = new QLabel;
    m_summary->setWordWrap(true);
    m_summary->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_articles, 1);
    layout->addLayout(status);
    layout->addWidget(m_stoppingLabel);
    layout->addWidget(m_summary);
    layout->addWidget(m_bottom);

    connect(m_start, &QPushButton::clicked, this, &TaskFrame::start);
    connect(m_stop, &QPushButton::clicked, this, &TaskFrame::stop);
    connect(m_next, &QPushButton::clicked, this, &TaskFrame::nextPage);
    connect(m_close, &QPushButton::clicked, this, &TaskFrame::closeRequested);
    // The run is told first, then the rows on screen follow. An empty QVariant removes a row's
    // check box altogether, whereas Qt::Unchecked would leave an empty one standing.
    connect(m_manual, &QCheckBox::toggled, this, [this](bool manual) {
        if (m_run)
            m_run->setManual(manual);
        for (int row = 0; row < m_articles->topLevelItemCount(); ++row) {
            auto* item = m_articles->topLevelItem(row);
            if (manual)
                item->setCheckState(0, m_all->isChecked() ? Qt::Checked : Qt::Unchecked);
            else
                item->setData(0, Qt::CheckStateRole, QVariant());
        }
        updateButtons();
    });
    // Outside manual mode the rows have no check boxes, and setCheckState() would create them, so
    // the handler leaves early. The box's state still counts later, when manual mode or showRows()
    // reads it.
    connect(m_all, &QCheckBox::toggled, this, [this](bool all) {
        if (!m_manual->isChecked())
            return;
        for (int row = 0; row < m_articles->topLevelItemCount(); ++row)
            m_articles->topLevelItem(row)->setCheckState(0, all ? Qt::Checked : Qt::Unchecked);
    });
    connect(m_reverse, &QCheckBox::toggled, this, [this](bool reverse) {
        if (m_run)
            m_run->setReverse(reverse);
    });
    updateButtons();
}

// The explicit resets matter because members go in reverse order of declaration: left to that,
// m_log and m_titles, which the run's handlers use, would be gone before m_run.
TaskFrame::~TaskFrame()
{
    // The run stops its list thread and workers and waits for them; then its data module goes.
    m_run.reset();
    m_db.reset();
}

// Widgets are read here, on the calling thread, and the background work gets a copy of the
// options. It builds the database and the run, then returns a function that puts them into the
// frame and may touch widgets again.
void TaskFrame::load()
{
    collect::CollectionOptions options;
    options.ruleId = m_settings.ruleId;
    options.threadMax = m_settings.threadMax;
    options.postDelay = m_settings.postDelay;
    options.reverse = m_reverse->isChecked();
    options.manual = m_manual->isChecked();
    options.redirectForum = m_settings.redirectForum.toStdString();
    options.redirectBoard = m_settings.redirectBoard.toStdString();
    m_listStatus->setText(gui::Ui::tr("正在读取规则"));
    updateButtons();
    const bool started = m_work->run([this, options]() -> std::function<void()> {
        struct Loaded
        {
            std::unique_ptr<store::Database> db;
            std::unique_ptr<collect::CollectionRun> run;
            bool ok = false;
        };
        // A shared_ptr because std::function needs a closure that can be copied, which unique_ptr
        // members captured directly would prevent. Within Loaded, db is declared before run, so
        // after a failed load the run is destroyed before the database it refers to.
        auto loaded = std::make_shared<Loaded>();
        loaded->db = std::make_unique<store::Database>();
        loaded->run = std::make_unique<collect::CollectionRun>(m_dispatcher, *loaded->db,
                                                               m_settings.ruleTitle.toStdString(), options);
        loaded->ok = loaded->run->load();
        return [this, loaded] {
            if (!loaded->ok) {
                m_listStatus->setText(text(loaded->run->error));
                emit loadFailed(text(loaded->run->error));
                if (m_closing)
                    emit closeable();
                updateButtons();
                return;
            }
            m_run = std::move(loaded->run);
            m_db = std::move(loaded->db);
            m_listStatus->clear();
            bindRun();
            // The tab was asked to close during the load. The run is ready but is not started, so
            // closeable() can be said at once.
            if (m_closing) {
                emit closeable();
                return;
            }
            // The flag is cleared before start(), so one request gives one start. start() now
            // finds an unfinished run and goes on to run it instead of loading again.
            if (m_startWhenLoaded) {
                m_startWhenLoaded = false;
                start();
            }
            updateButtons();
        };
    });
    // This work was not taken on, so the wish to start is left for a load that completes. That is
    // the path of a start() called while the first load is still going on.
    if (!started)
        m_startWhenLoaded = true;
}

// Connects a freshly loaded run to the tab and opens a new log for it. It has to come before
// start(), or the first callbacks would find no handler.
void TaskFrame::bindRun()
{
    m_log = std::make_unique<collect::RunLog>(store::Home::path(), m_run->rule().title);
    m_titles.clear();
    m_logButton->setEnabled(!m_log->file().empty());
    // Builds lines such as "[第2页] title  address — words". An article no longer in m_titles gets
    // an empty title instead of failing.
    const auto logLine = [this](int page, int row, const std::string& words) {
        const auto title = m_titles.find({ page, row });
        m_log->write("[第" + std::to_string(page) + "页] " + (title != m_titles.end() ? title->second : std::string())
                     + " — " + words);
    };
    m_run->onListStatus = [this](const std::string& status) {
        m_listStatus->setText(gui::coreWords(status));
        updateButtons();
    };
    // Rows are numbered from 0 in the order of the list, and later callbacks name an article by
    // the same page and row. The titles are stored before showPage() so that the log can name the
    // articles.
    m_run->onPage = [this](int page, const std::vector<collect::LinkList::Link>& articles) {
        m_tally.found(static_cast<int>(articles.size()));
        m_log->write("第" + std::to_string(page) + "页：" + std::to_string(articles.size()) + " 篇");
        for (std::size_t row = 0; row < articles.size(); ++row)
            m_titles[{ page, static_cast<int>(row) }] = articles[row].text + "  " + articles[row].address;
        showPage(page);
    };
    m_run->onArticleProgress = [this, logLine](int page, int row, const collect::ArticleProgress& progress) {
        logLine(page, row, collect::wordsFor(progress, gui::language()));
        setArticleStatus(page, row, text(collect::wordsFor(progress, gui::language())));
    };
    // The log line is written before the erase because logLine looks the title up in m_titles.
    m_run->onArticleEnded = [this, logLine](int page, int row, const collect::ArticleReport& report) {
        m_tally.ended(report);
        logLine(page, row, collect::wordsFor(report, gui::language()));
        m_titles.erase({ page, row }); // a long run keeps only the articles at work
        setArticleStatus(page, row, text(collect::wordsFor(report, gui::language())));
    };
    // The return value tells the run whether to go on to the next page. An empty first page ends
    // it without a question; for later pages the user's answer decides.
    m_run->onEmptyPage = [this](int page) {
        m_articles->clear();
        if (page <= 1) {
            // Nothing to go on with: said once the run has ended, and it can be started again.
            m_firstPageEmpty = true;
            return false;
        }
        return gui::Dialogs::ask(this,
                                 gui::Ui::tr("指定列表范围内未发现指定链接信息，这有可能是规则问题，也有可能是网"
                                             "络问题，\r\n是否继续进行下一页面的采集？"));
    };
    // Deferred to the event loop so that the run's own call has returned before runFinished()
    // emits closeable(), on which an owner may delete this frame and the run with it. With this as
    // receiver, the timer is dropped if the frame goes first.
    m_run->onFinished = [this] { QTimer::singleShot(0, this, &TaskFrame::runFinished); };
}

// Takes the rows from m_run->articles with empty statuses, replacing what was kept under the same
// page number.
void TaskFrame::showPage(int page)
{
    std::vector<Row> rows;
    for (const auto& article : m_run->articles)
        rows.push_back({ text(article.text), text(article.address), QString() });
    m_pageRows[page] = std::move(rows);
    // The map is ordered by page number, so begin() is the lowest page. With 200 pages kept,
    // adding page 201 drops page 1. Its entry leaves the box too, so the box offers no page
    // without rows.
    while (m_pageRows.size() > kKeptPages) {
        const int oldest = m_pageRows.begin()->first;
        m_pageRows.erase(m_pageRows.begin());
        m_pageBox->removeItem(m_pageBox->findData(oldest));
    }
    if (m_pageBox->findData(page) < 0)
        m_pageBox->addItem(gui::Ui::tr("第%1页").arg(page), page);
    // The newest page is shown while the user follows the run; an older one they chose stays.
    const bool following = m_page == m_newestPage;
    // Set after following is worked out and before showRows(), which compares with it to decide on
    // check boxes. Both numbers begin at 0, so the first page is shown. If the user is on page 2
    // while 3 is the newest, page 4 arrives without moving them.
    m_newestPage = page;
    // Manual mode jumps to the new page in any case, since that is where the user has to choose.
    if (following || m_manual->isChecked())
        showRows(page);
    m_queued->setText(QString::number(m_run->queuedCount));
    updateButtons();
}

// Rebuilds the table from the kept rows; a page that is not kept leaves everything as it is. Ticks
// are not part of Row, so drawing the newest page again sets them back to the state of "全部选中".
void TaskFrame::showRows(int page)
{
    const auto kept = m_pageRows.find(page);
    if (kept == m_pageRows.end())
        return;
    m_page = page;
    m_pageBox->setCurrentIndex(m_pageBox->findData(page));
    m_articles->clear();
    // Only the run's newest page is chosen from by hand.
    const bool manual = m_manual->isChecked() && page == m_newestPage;
    QList<QTreeWidgetItem*> rows;
    for (const Row& row : kept->second) {
        auto* item = new QTreeWidgetItem({ row.title, row.address, row.status });
        item->setToolTip(2, row.status);
        if (manual)
            item->setCheckState(0, m_all->isChecked() ? Qt::Checked : Qt::Unchecked);
        rows.append(item);
    }
    // The tree takes ownership of the items, and the next clear() deletes them.
    m_articles->addTopLevelItems(rows);
}

// Writes the status to the kept rows and, if that page is on screen, to the table. Either can be
// missing: an old page may have been dropped from m_pageRows while still shown, and a page may be
// kept but not shown.
void TaskFrame::setArticleStatus(int page, int row, const QString& status)
{
    if (const auto kept = m_pageRows.find(page);
        kept != m_pageRows.end() && row >= 0 && row < static_cast<int>(kept->second.size()))
        kept->second[static_cast<std::size_t>(row)].status = status;
    if (page == m_page) {
        if (auto* item = m_articles->topLevelItem(row)) {
            item->setText(2, status);
            item->setToolTip(2, status); // a long status is cut in its column
        }
    }
    m_queued->setText(QString::number(m_run->queuedCount));
    m_done->setText(QString::number(m_run->doneCount));
}

// Serves three cases: it loads a new run when there is none or the last has finished, starts a
// loaded one, and in manual mode hands over the ticked rows.
void TaskFrame::start()
{
    if (m_closing)
        return;
    if (!m_run || m_run->finished()) {
        // A new run of the rule: everything read again.
        if (m_run) {
            // The run goes before the database because it was built with a reference to it.
            m_run.reset();
            m_db.reset();
        }
        m_tally = {};
        m_summary->hide();
        m_pageRows.clear();
        m_pageBox->clear();
        // Back to 0 with m_newestPage, so that the new run is followed from its first page even if
        // an old page was on screen.
        m_page = 0;
        m_newestPage = 0;
        // load() returns before the run exists, so the flag makes its completion call start() a
        // second time, which then passes this branch.
        m_startWhenLoaded = true;
        load();
        return;
    }
    offerMonitor();
    // Before a list is loaded there is nothing to choose from. Afterwards the row numbers are
    // passed on: ticks on the first and third rows give {0, 2}, and no ticks give an empty list.
    if (m_run->manual() && m_run->listLoaded()) {
        std::vector<int> chosen;
        for (int row = 0; row < m_articles->topLevelItemCount(); ++row) {
            if (m_articles->topLevelItem(row)->checkState(0) == Qt::Checked)
                chosen.push_back(row);
        }
        m_run->choose(std::move(chosen));
    }
    m_run->start();
    updateButtons();
}

// m_unattended stays set for the life of the tab, so offerMonitor() keeps quiet in later runs too.
void TaskFrame::startUnattended()
{
    m_unattended = true;
    if (m_work->busy())
        m_startWhenLoaded = true; // still loading: it starts when loaded
    else
        start();
}

bool TaskFrame::listing() const
{
    return m_run && !m_run->finished() && m_run->fetchingList();
}

// A loaded run at page 0 that is fetching no list does not count as running, which leaves "开始采集"
// available and "停止" off.
bool TaskFrame::running() const
{
    return m_run && !m_run->finished() && (m_run->page > 0 || listing());
}

void TaskFrame::offerMonitor()
{
    if (m_unattended)
        return;
    const auto& rule = m_run->rule();
    // Either setting is enough. A localAttachmentTypes of size 4 does not count and one of size 5
    // does. The check for a running gwmon is made only for rules that pass this test.
    const bool attachments = !rule.attachmentLinkContains.empty() || rule.localAttachmentTypes.size() > 4;
    if (!attachments || store::isProgramRunning("gwmon"))
        return;
    if (gui::Dialogs::ask(this, gui::Ui::tr("本规则中包含附件下载信息，是否现在启动附件下载程序？")))
        gui::ProgramLauncher::start(QStringLiteral("gwmon"), this);
}

void TaskFrame::stop()
{
    if (m_run)
        m_run->stop();
    updateButtons();
}

void TaskFrame::nextPage()
{
    if (m_run && !m_run->finished())
        m_run->nextPage();
    updateButtons();
}

// closeable() comes by one of three ways: from the load's completion, from a timer when nothing
// runs, or from runFinished() after the stop. m_closing is set first because the first and last of
// these read it, and it is not cleared again.
void TaskFrame::requestClose()
{
    m_closing = true;
    if (m_work->busy())
        return; // the load ends first, then says closeable
    if (!m_run || m_run->finished()) {
        // Sent through the event loop, so the caller's requestClose() has returned before the
        // signal arrives.
        QTimer::singleShot(0, this, &TaskFrame::closeable);
        return;
    }
    m_stoppingLabel->show();
    m_bottom->setEnabled(false);
    m_run->stop();
}

void TaskFrame::runFinished()
{
    if (m_closing) {
        emit closeable();
        return;
    }
    // Reads and clears the flag in one step, so the next run does not inherit the message.
    if (std::exchange(m_firstPageEmpty, false))
        m_listStatus->setText(gui::Ui::tr(kFirstPageEmpty));
    m_summary->setText(gui::Ui::tr("本次运行：列表中 %1 篇，发布 %2 篇，跳过 %3 篇，失败 %4 篇，结果不明 %5 篇")
                           .arg(m_tally.found())
                           .arg(m_tally.posted())
                           .arg(m_tally.skipped())
                           .arg(m_tally.failed())
                           .arg(m_tally.undecided()));
    m_summary->show();
    if (m_log)
        m_log->write(m_summary->text().toStdString());
    updateButtons();
}

// Address and title come from the table's columns, the forum and cookies from the run. A finished
// run stays in m_run until the next start, so its articles can still be previewed.
void TaskFrame::previewSelected()
{
    QTreeWidgetItem* item = m_articles->currentItem();
    if (!item || !m_run) {
        gui::Dialogs::error(this, gui::Ui::tr("请选中需要测试的内容！！！"));
        return;
    }
    RuleTestWindow preview(m_run->rule(), m_run->forum(), m_run->items(), m_run->listCookies, item->text(1),
                           item->text(0), this);
    preview.setWindowTitle(gui::Ui::tr("规则信息结果预览"));
    preview.exec();
}

// Derives the buttons from the present state, so it must be called after a change. In an automatic
// run under way only "停止" is on; in manual mode with a list loaded, "开始采集" and "下一页" are on as
// well.
void TaskFrame::updateButtons()
{
    const bool loading = m_work->busy();
    const bool active = m_run && !m_run->finished();
    const bool manual = m_manual->isChecked();
    const bool waiting = active && manual && m_run->listLoaded();
    const bool started = running();
    m_start->setEnabled(!loading && !listing() && (!started || waiting));
    m_next->setEnabled(manual && waiting);
    m_stop->setEnabled(started);
}

} // namespace gw::gwcollect
