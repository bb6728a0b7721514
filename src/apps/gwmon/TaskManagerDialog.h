#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwmon {

// "任务管理器": every rule on the left, the watched ones on the right, moved across with >> and
// <<; "确定" stores the right list, in its order, as the watch list.
class TaskManagerDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TaskManagerDialog(QWidget* parent = nullptr);

    // Moves the selected entries of one list to the end of the other, the last selected first.
    void moveToTasks();
    void moveToResources();
    bool save();

    QListWidget* resources() const { return m_resources; }
    QListWidget* tasks() const { return m_tasks; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* okButton() const { return m_ok; }
    gui::BackgroundTask* work() const { return m_work; }

private:
    void load();

    QListWidget* m_resources = nullptr;
    QListWidget* m_tasks = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_ok = nullptr;
    gui::BackgroundTask* m_work = nullptr;
};

} // namespace gw::gwmon
