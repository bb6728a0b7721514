#pragma once

#include <QMainWindow>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QUrl;
class QTextBrowser;

namespace gw::tasks {
class Dispatcher;
}

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwcollect {

class MainCommands;
class NewsTicker;
class PostPage;
class RuleCommands;
class RuleEditor;

class ArticleView;
class OfflinePage;
class RuleTree;
class TaskFrame;

// "GW论坛数据采集器": the rules by category, one tab per collection run, and the offline reader
// of what was collected. Rules, forums and articles come from the store, runs are the core's;
// the window asks and shows.
class CollectorWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("Gleanwell", "GW论坛数据采集器");

    explicit CollectorWindow(tasks::Dispatcher& dispatcher, QWidget* parent = nullptr);
    ~CollectorWindow() override;

    // Opens the rule's collection tab, or brings its open tab to the front.
    TaskFrame* openRun(int ruleId, const QString& title);
    // The rules of the schedule whose time has come start in their tabs (one running already is
    // left be); the window's clock calls it every half minute.
    void runDueRules(std::int64_t now);
    void closeRun(TaskFrame* frame);
    // Fills the forum and board boxes from the store.
    void refreshForums();
    bool busy() const;

    RuleTree* ruleTree() const { return m_tree; }
    QComboBox* forumBox() const { return m_forums; }
    QComboBox* boardBox() const { return m_boards; }
    QCheckBox* redirectBox() const { return m_redirect; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* homePage() const { return m_home; }
    QTabWidget* runTabs() const { return m_runs; }
    QTextBrowser* wizard() const { return m_wizard; }
    OfflinePage* offlinePage() const { return m_offline; }
    ArticleView* articleView() const { return m_article; }
    QList<TaskFrame*> frames() const;
    // The rule editor on a rule (0: a new one), one window per call; it closes with the window.
    RuleEditor* openEditor(int ruleId);
    RuleCommands* ruleCommands() const { return m_ruleCommands; }
    MainCommands* commands() const { return m_mainCommands; }
    PostPage* postPage() const { return m_posting; }
    NewsTicker* ticker() const { return m_ticker; }
    // A link of the wizard page: true when it was a command (and ran), false when followed.
    bool wizardLink(const QUrl& url);
    // "转贴工具": the manual posting page.
    void showPosting();
    // The news ticker's feed, fetched in the background after a run is opened.
    void fetchNews();

public slots:
    void openSettings();
    void openResources();
    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void bindTreeCommands();
    QWidget* makeHomePage();
    QWidget* makeLeftPanel();
    void makeToolBar();
    void fillBoards(const QString& forum);

    tasks::Dispatcher& m_dispatcher;
    RuleTree* m_tree = nullptr;
    QComboBox* m_forums = nullptr;
    QComboBox* m_boards = nullptr;
    QCheckBox* m_redirect = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_home = nullptr;
    QTextBrowser* m_wizard = nullptr;
    QTabWidget* m_runs = nullptr;
    OfflinePage* m_offline = nullptr;
    ArticleView* m_article = nullptr;
    PostPage* m_posting = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    bool m_quitting = false;
    RuleCommands* m_ruleCommands = nullptr;
    MainCommands* m_mainCommands = nullptr;
    QToolBar* m_toolBar = nullptr;
    NewsTicker* m_ticker = nullptr;
    gui::BackgroundTask* m_newsWork = nullptr;
    bool m_feedFailed = false;
    bool m_shownOnce = false;
};

} // namespace gw::gwcollect
