#pragma once

#include "core/collect/run/RunLog.h"
#include "core/collect/run/RunTally.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace gw::collect {
class CollectionRun;
}

namespace gw::tasks {
class Dispatcher;
}

namespace gw::store {
class Database;
}

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

// What a collection tab is asked to run.
struct TaskSettings
{
    int ruleId = 0;
    QString ruleTitle;
    int threadMax = 1;
    int postDelay = 0;
    QString redirectForum; // post here instead of the rule's forum and board, when set
    QString redirectBoard;
};

// One collection tab: the articles of the current list page with what the workers say of each,
// the counters, and the run's commands. The run itself is the core's CollectionRun; a finished
// run is replaced by a new one when started again.
class TaskFrame final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kStopping = QT_TRANSLATE_NOOP("Gleanwell", "正在中止线程，请稍候。。。");
    static constexpr const char* kFirstPageEmpty
        = QT_TRANSLATE_NOOP("Gleanwell", "列表第一页没有找到文章链接，这有可能是规则问题，也有可能是网络问题。");

    TaskFrame(tasks::Dispatcher& dispatcher, TaskSettings settings, QWidget* parent = nullptr);
    ~TaskFrame() override;

    // Reads the rule and what the run needs, off the user-interface thread.
    void load();
    // Stops the run and says closeable() once its workers are out, without blocking.
    void requestClose();
    bool loaded() const { return m_run != nullptr; }

    const TaskSettings& settings() const { return m_settings; }
    QTreeWidget* articles() const { return m_articles; }
    QCheckBox* allBox() const { return m_all; }
    QCheckBox* reverseBox() const { return m_reverse; }
    QCheckBox* manualBox() const { return m_manual; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* queuedLabel() const { return m_queued; }
    QLabel* doneLabel() const { return m_done; }
    QLabel* listStatus() const { return m_listStatus; }
    QLabel* stoppingLabel() const { return m_stoppingLabel; }
    // "查看": the run's list pages, each with its rows as they ended; the newest is followed.
    QComboBox* pageBox() const { return m_pageBox; }
    // What the run did, shown when it ends.
    QLabel* summaryLabel() const { return m_summary; }
    // "运行日志": the file of the last run's lines, opened with the desktop's viewer.
    QPushButton* logButton() const { return m_logButton; }
    const collect::RunLog* log() const { return m_log.get(); }
    const collect::CollectionRun* run() const { return m_run.get(); }

    void start();
    // A run the schedule starts: nothing is asked, and it starts once its rule is loaded.
    void startUnattended();
    bool running() const;
    void stop();
    void nextPage();
    void previewSelected();

signals:
    void closeRequested();
    // After requestClose, once nothing runs any more.
    void closeable();
    void loadFailed(const QString& error);

private:
    void bindRun();
    void showPage(int page);
    // A page of the run as it stands, from the rows kept.
    void showRows(int page);
    void setArticleStatus(int page, int row, const QString& status);
    void runFinished();
    void offerMonitor();
    void updateButtons();
    // Its first list page is being fetched.
    bool listing() const;

    tasks::Dispatcher& m_dispatcher;
    TaskSettings m_settings;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<collect::CollectionRun> m_run;
    gui::BackgroundTask* m_work = nullptr;
    QTreeWidget* m_articles = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_reverse = nullptr;
    QCheckBox* m_manual = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_queued = nullptr;
    QLabel* m_done = nullptr;
    QLabel* m_listStatus = nullptr;
    QLabel* m_stoppingLabel = nullptr;
    QLabel* m_summary = nullptr;
    collect::RunTally m_tally;
    std::unique_ptr<collect::RunLog> m_log;
    struct Row
    {
        QString title;
        QString address;
        QString status;
    };
    // The rows of the run's list pages, the oldest let go past kKeptPages.
    static constexpr std::size_t kKeptPages = 200;
    std::map<int, std::vector<Row>> m_pageRows;
    int m_newestPage = 0;
    QComboBox* m_pageBox = nullptr;
    std::map<std::pair<int, int>, std::string> m_titles; // of the articles at work, for the log
    QPushButton* m_logButton = nullptr;
    int m_page = 0;
    bool m_closing = false;
    bool m_startWhenLoaded = false;
    bool m_unattended = false; // started by the schedule: nobody is there to answer
    bool m_firstPageEmpty = false;
};

} // namespace gw::gwcollect
