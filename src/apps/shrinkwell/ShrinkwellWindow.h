#pragma once

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::shrinkwell {

// "GW数据整理工具": deletes collected articles of a rule (or of all rules) in a date range, and
// compacts the database. The work itself is the store's; this window asks and shows.
class ShrinkwellWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit ShrinkwellWindow(QWidget* parent = nullptr);

    // The pages and controls, named as the window shows them (tests drive them).
    QTabWidget* pages() const { return m_pages; }
    QComboBox* ruleBox() const { return m_rules; }
    QCheckBox* allRules() const { return m_all; }
    QDateEdit* fromEdit() const { return m_from; }
    QDateEdit* toEdit() const { return m_to; }
    QPushButton* cleanButton() const { return m_clean; }
    QPushButton* compactButton() const { return m_compact; }
    QLabel* sizeLabel() const { return m_size; }
    gui::BackgroundTask* work() const { return m_work; }

    // Fills the rule list; called when the window is shown.
    void loadRules();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeCleanPage();
    QWidget* makeCompactPage();
    void clean();
    void compact();
    void setBusy(bool busy);

    QTabWidget* m_pages = nullptr;
    QComboBox* m_rules = nullptr;
    QCheckBox* m_all = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_clean = nullptr;
    QPushButton* m_compact = nullptr;
    QLabel* m_size = nullptr;
    QProgressBar* m_busy = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    bool m_loaded = false;
};

} // namespace gw::shrinkwell
