/*
 * Builds a two-tab window that deletes collected data in a date range and compacts the database,
 * with the store doing the actual work. Loading, cleaning and compacting share one pattern:
 * setBusy(true), then a job given to m_work that talks to the store and returns a closure, which
 * calls setBusy(false) and updates the widgets. Widget values are read before a job starts and
 * carried in by copy, so the job's store part doesn't touch the controls. The first show triggers
 * loadRules(), which fills the rule list and the size label used by the two pages.
 */
#include "ShrinkwellWindow.h"

#include "core/store/Compaction.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "core/store/RuleStore.h"
#include "core/store/StoreError.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Manual.h"
#include "gui/ProgramLauncher.h"
#include "gui/Text.h"
#include "gui/Translations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::shrinkwell {

namespace {

// Divides as double so that the fraction survives: 1572864 bytes becomes "1.50 MB".
QString megabytes(std::uintmax_t bytes)
{
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 2) + QStringLiteral(" MB");
}

// The first day starts at 00:00:01 and the last ends at 23:59:59; only the days are chosen.
const QTime kFirstTime(0, 0, 1);
const QTime kLastTime(23, 59, 59);

// Both ends of the range start at today, so an untouched page covers the current day only.
QDateEdit* dateEdit(QWidget* parent)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setCalendarPopup(true);
    // Dates are written as the windows' language writes them.
    const QLocale locale = gui::language() == text::Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                                      : QLocale(QLocale::Chinese, QLocale::China);
    edit->setLocale(locale);
    edit->setDisplayFormat(locale.dateFormat(QLocale::LongFormat));
    return edit;
}

} // namespace

ShrinkwellWindow::ShrinkwellWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_work(new gui::BackgroundTask(this))
{
    // A main window, so that assistive tools see a window (a bare widget reads as a "filler").
    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_pages = new QTabWidget(this);
    // The order of the two addTab() calls matters: the manual key below takes index 1 for the
    // compact page and anything else for the clean page.
    m_pages->addTab(makeCleanPage(), gui::Ui::tr("数据清理"));
    m_pages->addTab(makeCompactPage(), gui::Ui::tr("数据压缩"));
    // The topic is worked out when the callback is called, so it follows the tab that is open at
    // that moment.
    gui::bindManualKey(this, QStringLiteral("shrinkwell"), [this] {
        return m_pages->currentIndex() == 1 ? QStringLiteral("compact") : QStringLiteral("clean");
    });
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0); // working, for as long as it takes
    m_busy->setTextVisible(false);
    m_busy->hide();
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_pages);
    layout->addWidget(m_busy);
    setMinimumSize(460, 300);
}

QWidget* ShrinkwellWindow::makeCleanPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(gui::Ui::tr("使用本功能可删除不需要的历史数据，减小数据库空间占用"), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* target = new QHBoxLayout;
    m_rules = new QComboBox(page);
    // The label is given the combo box it describes, so m_rules has to exist before this call.
    target->addWidget(gui::fieldLabel(gui::Ui::tr("清理目标："), m_rules, page));
    m_rules->setMinimumWidth(200);
    target->addWidget(m_rules, 1);
    m_all = new QCheckBox(gui::Ui::tr("全部规则"), page);
    // Ticking the box greys out the rule list, matching clean(), which doesn't use the selected
    // title when all rules are chosen.
    connect(m_all, &QCheckBox::toggled, m_rules, &QWidget::setDisabled);
    target->addWidget(m_all);
    layout->addLayout(target);

    auto* range = new QGroupBox(gui::Ui::tr("日期范围："), page);
    auto* dates = new QHBoxLayout(range);
    m_from = dateEdit(range);
    m_to = dateEdit(range);
    m_from->setAccessibleName(gui::Ui::tr("起始日期"));
    m_to->setAccessibleName(gui::Ui::tr("结束日期"));
    dates->addWidget(m_from, 1);
    dates->addWidget(new QLabel(gui::Ui::tr("至"), range));
    dates->addWidget(m_to, 1);
    layout->addWidget(range);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_clean = new QPushButton(gui::Ui::tr("开始清理"), page);
    auto* quit = new QPushButton(gui::Ui::tr("退出"), page);
    connect(m_clean, &QPushButton::clicked, this, &ShrinkwellWindow::clean);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_clean);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    return page;
}

QWidget* ShrinkwellWindow::makeCompactPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    for (const QString& text :
         { gui::Ui::tr("数据压缩可能会使用比较长的时间，这个过程视数据量的多少而定，请耐心等待。"),
           gui::Ui::tr("使用前请确认所有GW程序都已经关闭，否则会造成压缩失败。") }) {
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Stays empty until loadRules() delivers a size; a successful compact() later replaces it with
    // the sizes before and after.
    m_size = new QLabel(page);
    layout->addWidget(m_size);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_compact = new QPushButton(gui::Ui::tr("开始压缩"), page);
    auto* quit = new QPushButton(gui::Ui::tr("退出"), page);
    connect(m_compact, &QPushButton::clicked, this, &ShrinkwellWindow::compact);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(m_compact);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    return page;
}

void ShrinkwellWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for instance after being hidden. The flag limits
    // automatic loading to the first time, and a direct call to loadRules() before showing counts
    // as that load.
    if (!m_loaded)
        loadRules();
}

void ShrinkwellWindow::loadRules()
{
    m_loaded = true;
    setBusy(true);
    // The outer lambda gathers plain values from the store, and the lambda it returns puts them
    // into the widgets. The results are captured by copy because the outer lambda's locals are
    // gone by the time the inner one runs.
    m_work->run([this]() -> std::function<void()> {
        std::vector<std::string> titles;
        std::string error;
        std::uintmax_t size = 0;
        // A StoreError part way keeps what was read so far: if the titles fail, the list is empty
        // and the size stays 0, shown as "0.00 MB" before the error dialog.
        try {
            store::Database db;
            titles = store::RuleStore(db).titles();
            size = store::databaseSize(store::Home::databasePath());
        } catch (const store::StoreError& e) {
            error = e.what();
        }
        return [this, titles, error, size] {
            setBusy(false);
            // Cleared first so that calling loadRules() again replaces the titles instead of
            // appending duplicates.
            m_rules->clear();
            for (const auto& title : titles)
                m_rules->addItem(QString::fromStdString(title));
            m_size->setText(gui::Ui::tr("数据库大小：") + megabytes(size));
            if (!error.empty())
                gui::Dialogs::error(this, QString::fromStdString(error));
        };
    });
}

// Disabling both action buttons keeps a second clean or compact from being started by click while
// a job is running. It uses m_clean, m_compact and m_busy, so it may be called only after the
// constructor has made them all.
void ShrinkwellWindow::setBusy(bool busy)
{
    m_clean->setEnabled(!busy);
    m_compact->setEnabled(!busy);
    m_busy->setVisible(busy);
}

void ShrinkwellWindow::clean()
{
    const bool all = m_all->isChecked();
    const std::string title = m_rules->currentText().toStdString();
    // The title is empty when the list has no entries, for example after a failed load; that
    // matters only if a single rule is meant.
    if (!all && title.empty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请选择清理目标，或者选中“全部规则”。"));
        return;
    }
    // The bounds use a fixed numeric format, independent of the language-dependent display in the
    // date edits. Choosing the same day twice gives 00:00:01 to 23:59:59 of that day.
    const std::string from
        = QDateTime(m_from->date(), kFirstTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    const std::string to
        = QDateTime(m_to->date(), kLastTime).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    const QString which = all ? gui::Ui::tr("全部规则") : gui::Ui::tr("规则“%1”").arg(QString::fromStdString(title));
    // Asked before setBusy(true), so a refusal leaves the window as it was with nothing to undo.
    if (!gui::Dialogs::ask(this,
                           gui::Ui::tr("将删除%1在 %2 至 %3 之间采集的数据，删除后不能恢复。是否继续？")
                               .arg(which, m_from->date().toString(Qt::ISODate), m_to->date().toString(Qt::ISODate))))
        return;
    setBusy(true);
    m_work->run([this, all, title, from, to]() -> std::function<void()> {
        // Holds -1 until removeBetween() returns a count. The paths that skip or abort the removal
        // fill error instead, and the closure then returns before showing a number.
        int deleted = -1;
        std::string error;
        try {
            store::Database db;
            // "All rules" is only ever the box's choice: a rule that went away is refused.
            const int rule = all ? 0 : store::RuleStore(db).idOf(title).value_or(0);
            // Zero arises in two ways here: all rules were chosen, or the title was not found.
            // Testing "all" as well keeps them apart: a missing title gives rule 0 with all false
            // and ends in the error branch, so it can't turn into a removal across every rule.
            if (all || rule != 0)
                deleted = store::History(db).removeBetween(rule, from, to);
            else
                error = gui::Ui::tr("规则“%1”已不存在，没有清理任何数据。").arg(gui::q(title)).toStdString();
        } catch (const store::StoreError& e) {
            error = e.what();
        }
        return [this, deleted, error] {
            setBusy(false);
            if (!error.empty()) {
                gui::Dialogs::error(this, QString::fromStdString(error));
                return;
            }
            gui::Dialogs::notice(this,
                                 gui::Ui::tr("本次清理工作共删除数据") + QString::number(deleted) + gui::Ui::tr("条"));
        };
    });
}

void ShrinkwellWindow::compact()
{
    setBusy(true);
    m_work->run([this]() -> std::function<void()> {
        // Success or failure is read from the result: ok, inUse, message and the two sizes.
        const auto result = store::compactDatabase(store::Home::databaseLocation());
        // Who holds the database, so the user knows what to quit.
        QStringList holders;
        // The programs are looked up only when the database was reported as in use. The list can
        // still come out empty, because the holder may be something else or may have quit since;
        // the closure has a separate message for that.
        if (!result.ok && result.inUse) {
            for (const char* program : { "gwcollect", "gwmon", "gw-monitor", "boardwright" }) {
                if (store::isProgramRunning(program))
                    holders << QString::fromUtf8(program);
            }
        }
        return [this, result, holders] {
            setBusy(false);
            if (!result.ok) {
                // The database is as it was; the window stays for another try.
                QString said = gui::Ui::tr("数据压缩失败：") + QString::fromStdString(result.message);
                // The in-use text replaces the general one, so result.message is shown only for
                // other failures. With gwcollect and gwmon running, %1 becomes "gwcollect、gwmon".
                if (result.inUse)
                    said = holders.isEmpty()
                        ? gui::Ui::tr(
                            "数据压缩失败：GW数据库正在被另一个程序使用（可能是正在运行的 gw 命令），请结束它后重试。")
                        : gui::Ui::tr("数据压缩失败：GW数据库正在被 %1 使用，请先退出后重试。")
                              .arg(holders.join(gui::Ui::tr("、")));
                gui::Dialogs::error(this, said);
                return;
            }
            // The label is updated before the question is put, so the gain can be read while
            // deciding.
            m_size->setText(gui::Ui::tr("数据库大小：") + megabytes(result.sizeBefore) + QStringLiteral(" → ")
                            + megabytes(result.sizeAfter));
            if (gui::Dialogs::ask(this, gui::Ui::tr("数据压缩完成，是否启动GW主程序？")))
                gui::ProgramLauncher::start(QStringLiteral("gwcollect"), this);
            // Reached only after success, whichever answer was given; a failure has returned above
            // and keeps the window open.
            close();
        };
    });
}

} // namespace gw::shrinkwell
