/*
 * Lets the user pick the watched rules by moving entries between two lists. The constructor builds
 * the widgets and calls load(), which reads the settings and the rule store on a background task
 * and then fills both lists. Each entry carries its rule id in Qt::UserRole, so a move keeps the
 * id and save() can rebuild the watch list from the right list alone. Moves change only the
 * widgets; the settings file is written in save(), and the dialog accepts only if that succeeds.
 */
#include "TaskManagerDialog.h"

#include "core/monitor/WatchList.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "core/store/StoreError.h"
#include "core/text/FieldCodec.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace gw::gwmon {

namespace {

// A plain copy of what a list entry needs, so the results can leave the background task without
// the database they came from.
struct Rule
{
    int id = 0;
    QString title;
};

QListWidgetItem* item(const Rule& rule)
{
    auto* entry = new QListWidgetItem(rule.title);
    entry->setData(Qt::UserRole, rule.id);
    return entry;
}

// The selected entries go to the end of the other list, visited from the last to the first.
void moveSelected(QListWidget* from, QListWidget* to)
{
    // Runs backwards because takeItem() shifts the later rows up; a forward loop would skip the
    // row after each one taken. With A and C selected out of A, B, C, the other list gains C, then
    // A.
    for (int row = from->count() - 1; row >= 0; --row) {
        if (from->item(row)->isSelected()) {
            // takeItem() hands the entry over to this code and addItem() gives it to the other
            // list, so the same object moves with its id.
            QListWidgetItem* entry = from->takeItem(row);
            entry->setSelected(false);
            to->addItem(entry);
        }
    }
}

} // namespace

TaskManagerDialog::TaskManagerDialog(QWidget* parent)
    : QDialog(parent)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("任务管理器"));
    m_resources = new QListWidget;
    m_tasks = new QListWidget;
    for (QListWidget* list : { m_resources, m_tasks })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_resources->setToolTip(gui::Ui::tr("这里是所有可加入监视任务的资源列表。按住Ctrl或Shift键可进行多选。"));
    m_tasks->setToolTip(
        gui::Ui::tr("这里是正在被监视的资源列表，这些资源网站更新时ＧＷ也会同时将更新内容采集到指定网站。"
                    "按住Ctrl或Shift键可进行多选。"));
    m_add = new QPushButton(QStringLiteral(">>"));
    m_remove = new QPushButton(QStringLiteral("<<"));
    m_add->setToolTip(gui::Ui::tr("加至任务表"));
    m_remove->setToolTip(gui::Ui::tr("从任务表删除"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(m_add);
    moves->addWidget(m_remove);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(gui::Ui::tr("资源表")), 0, 0);
    lists->addWidget(new QLabel(gui::Ui::tr("任务表")), 0, 2);
    lists->addWidget(m_resources, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_tasks, 1, 2);
    auto* buttons = gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("退出"), [this] {
        if (save())
            accept();
    });
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(buttons);
    resize(520, 360);

    connect(m_add, &QPushButton::clicked, this, &TaskManagerDialog::moveToTasks);
    connect(m_remove, &QPushButton::clicked, this, &TaskManagerDialog::moveToResources);
    load();
}

void TaskManagerDialog::load()
{
    // Stays off until both lists are filled: a save before that would store an empty watch list
    // over the real one.
    m_ok->setEnabled(false);
    m_work->run([this]() -> std::function<void()> {
        store::Settings settings;
        store::loadOptions(settings, store::Home::settingsPath());
        const auto watched = monitor::parseWatchList(settings.scoutList);
        store::Database db;
        store::RuleStore rules(db);
        std::vector<Rule> all;
        // A title for which the store gives no id is listed with id 0.
        for (const auto& title : rules.titles())
            all.push_back({ rules.idOf(title).value_or(0), QString::fromStdString(title) });
        std::vector<Rule> tasks;
        for (const auto& entry : watched) {
            // The store's present title wins over the one saved in the watch list. An entry { 7,
            // "News" } shows as "Daily News" if rule 7 now has that title, and still as "News" if
            // rule 7 is gone, so it does not vanish from the list.
            const std::string title = rules.titleOf(entry.ruleId).value_or("");
            tasks.push_back({ entry.ruleId, QString::fromStdString(title.empty() ? entry.title : title) });
        }
        return [this, all, tasks] {
            for (const auto& rule : tasks)
                m_tasks->addItem(item(rule));
            for (const auto& rule : all) {
                // Compares titles, not ids: a rule is left out of the resources when a task shows
                // the same title.
                const bool watched = std::any_of(tasks.begin(), tasks.end(),
                                                 [&](const Rule& task) { return task.title == rule.title; });
                if (!watched)
                    m_resources->addItem(item(rule));
            }
            m_ok->setEnabled(true);
        };
    });
}

void TaskManagerDialog::moveToTasks()
{
    moveSelected(m_resources, m_tasks);
}

void TaskManagerDialog::moveToResources()
{
    moveSelected(m_tasks, m_resources);
}

// Returns true only once the file is written. A StoreError is shown and gives false, which keeps
// the dialog open with the user's lists intact.
bool TaskManagerDialog::save()
{
    std::vector<monitor::WatchEntry> entries;
    // The row order becomes the watch order. The title stored is the one shown, so a rule renamed
    // since the last save gets its new title here.
    for (int row = 0; row < m_tasks->count(); ++row)
        entries.push_back({ m_tasks->item(row)->data(Qt::UserRole).toInt(), m_tasks->item(row)->text().toStdString() });
    const auto file = store::Home::settingsPath();
    try {
        // Only the watch list: whatever else the file holds now stays.
        auto ini = store::IniFile::load(file);
        ini.write("GWMON", "ScoutList", text::FieldCodec::settings().encode(monitor::formatWatchList(entries)));
        ini.save(file);
    } catch (const store::StoreError& e) {
        gui::Dialogs::error(this, QString::fromUtf8(e.what()));
        return false;
    }
    gui::Dialogs::notice(this, gui::Ui::tr("监视列表设置完毕"));
    return true;
}

} // namespace gw::gwmon
