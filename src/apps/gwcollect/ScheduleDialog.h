#pragma once

#include <QDialog>

class QTableWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// "定时采集": which rules the collector runs by itself, each every so many minutes, while it is
// open; when each ran last and runs next. "确定" stores the schedule in the home.
class ScheduleDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit ScheduleDialog(QWidget* parent = nullptr);

    // Stores what the table says; false (and said) when the file cannot be written.
    bool save();
    QTableWidget* table() const { return m_table; }
    // The row of a rule, -1 when it is not listed.
    int rowOf(int ruleId) const;

signals:
    void loaded();

private:
    gui::BackgroundTask* m_work;
    QTableWidget* m_table = nullptr;
};

} // namespace gw::gwcollect
