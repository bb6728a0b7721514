#include "ScheduleDialog.h"

#include "core/collect/run/RunSchedule.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogButtons.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace gw::gwcollect {

namespace {

enum Column { Title, Every, Last, Next };

QString timeText(std::int64_t seconds)
{
    return seconds == 0 ? QStringLiteral("—")
                        : QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

ScheduleDialog::ScheduleDialog(QWidget* parent)
    : QDialog(parent)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("定时采集"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(gui::Ui::tr("采集器打开时按这里的间隔自动运行规则（0 分钟：不定时）。"
                                        "运行结果和手动采集一样显示在规则的标签页里。"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_table = new QTableWidget(0, 4);
    m_table->setHorizontalHeaderLabels(
        { gui::Ui::tr("规则"), gui::Ui::tr("间隔"), gui::Ui::tr("上次运行"), gui::Ui::tr("下次运行") });
    m_table->horizontalHeader()->setSectionResizeMode(Title, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table, 1);
    layout->addWidget(gui::closingButtons(this, gui::Ui::tr("确定"), gui::Ui::tr("取消"), [this] {
        if (save())
            accept();
    }));
    resize(620, 360);

    m_work->run([this]() -> std::function<void()> {
        store::Database db;
        store::RuleStore rules(db);
        std::vector<std::pair<int, QString>> listed;
        for (const auto& title : rules.titles())
            listed.emplace_back(rules.idOf(title).value_or(0), QString::fromStdString(title));
        const auto schedule = collect::RunSchedule::load(collect::RunSchedule::fileIn(store::Home::path()));
        return [this, listed, schedule] {
            const std::int64_t now = std::time(nullptr);
            m_table->setRowCount(static_cast<int>(listed.size()));
            for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
                const auto& [ruleId, title] = listed[static_cast<std::size_t>(row)];
                auto* name = new QTableWidgetItem(title);
                name->setData(Qt::UserRole, ruleId);
                m_table->setItem(row, Title, name);
                auto* every = new QSpinBox;
                every->setRange(0, 7 * 24 * 60);
                every->setSuffix(gui::Ui::tr(" 分钟"));
                const auto& entries = schedule.entries();
                const auto entry
                    = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.ruleId == ruleId; });
                every->setValue(entry != entries.end() ? entry->everyMinutes : 0);
                m_table->setCellWidget(row, Every, every);
                m_table->setItem(row, Last,
                                 new QTableWidgetItem(timeText(entry != entries.end() ? entry->lastStart : 0)));
                m_table->setItem(row, Next, new QTableWidgetItem(timeText(schedule.nextStart(ruleId, now))));
            }
            emit loaded();
        };
    });
}

int ScheduleDialog::rowOf(int ruleId) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->item(row, Title)->data(Qt::UserRole).toInt() == ruleId)
            return row;
    }
    return -1;
}

bool ScheduleDialog::save()
{
    const auto file = collect::RunSchedule::fileIn(store::Home::path());
    auto schedule = collect::RunSchedule::load(file);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const int ruleId = m_table->item(row, Title)->data(Qt::UserRole).toInt();
        const auto* every = static_cast<QSpinBox*>(m_table->cellWidget(row, Every));
        schedule.set(ruleId, every->value());
    }
    try {
        schedule.save(file);
        return true;
    } catch (const std::exception& e) {
        gui::Dialogs::error(this, gui::Ui::tr("定时采集没有保存：") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace gw::gwcollect
