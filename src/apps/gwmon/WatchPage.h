#pragma once

#include "PageButtons.h"
#include "core/monitor/WatchList.h"

#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwmon {

// "监视任务": the watched rules with their addresses and what the watch last said of each, the
// progress of the site being posted, and the page's buttons.
class WatchPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kStop = QT_TRANSLATE_NOOP("Gleanwell", "停止监视");
    static constexpr const char* kStart = QT_TRANSLATE_NOOP("Gleanwell", "启动监视");
    static constexpr const char* kWaiting = QT_TRANSLATE_NOOP("Gleanwell", "等待中");

    explicit WatchPage(QWidget* parent = nullptr);

    // One row per watched rule, its start address read off the user-interface thread.
    void showWatchList(const std::vector<monitor::WatchEntry>& entries);
    void showStatus(int row, const QString& status);
    void showProgress(int total, int posted);
    void showWatching(bool watching);

    QTreeWidget* sites() const { return m_sites; }
    QProgressBar* progress() const { return m_progress; }
    QLabel* progressText() const { return m_progressText; }
    QPushButton* addRemoveButton() const { return m_addRemove; }
    QPushButton* toggle() const { return m_toggle; }
    const PageButtons& buttons() const { return m_buttons; }
    QAction* openAction() const { return m_open; }
    gui::BackgroundTask* work() const { return m_work; }

signals:
    // "打开页面" or a double click: the row's address, for the system's browser.
    void openRequested(const QString& url);

private:
    QTreeWidget* m_sites = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressText = nullptr;
    QPushButton* m_addRemove = nullptr;
    QPushButton* m_toggle = nullptr;
    PageButtons m_buttons;
    QAction* m_open = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    std::vector<monitor::WatchEntry> m_pending;
    bool m_refreshAgain = false;
};

} // namespace gw::gwmon
