#pragma once

#include "core/collect/list/ListWalker.h"
#include "core/collect/run/ArticlePool.h"
#include "core/tasks/AliveToken.h"
#include "core/tasks/Dispatcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::store {
class Database;
}

namespace gw::collect {

class ListThread;

struct CollectionOptions
{
    int threadMax = 1;
    int postDelay = 0; // seconds; when set, one worker runs
    bool reverse = false; // "倒序采集"
    bool manual = false; // queue only the chosen articles
    std::string redirectForum; // post to this forum and board (names) instead of the rule's
    std::string redirectBoard;
    int maxPages = 0; // list pages to walk, 0 for no limit
    int ruleId = 0; // when set, the rule is this one and the title is only for messages
    bool newOnly = false; // drop the links the history already holds before queueing
};

// One collection run of a rule, as the collector's task frame drives it, without widgets:
// list pages are fetched on a list thread, the articles of each page go to a pool of
// collect-and-post workers. In automatic mode the next list page is fetched once the current
// page's articles are all handed out, and its articles take the workers the current page's
// last articles free, so one slow article does not idle the rest. Everything it reports
// arrives on the dispatcher's thread.
class CollectionRun final
{
public:
    CollectionRun(tasks::Dispatcher& dispatcher, store::Database& db, std::string ruleTitle, CollectionOptions options);
    ~CollectionRun();
    CollectionRun(const CollectionRun&) = delete;
    CollectionRun& operator=(const CollectionRun&) = delete;

    // Reads the rule, the forum, its accounts, the items and the post fields: the run's only
    // use of the database. False with Error set (a database error included).
    bool load();
    // Automatic mode: starts with the first list page. Manual mode: loads the first page, or
    // queues the chosen articles of the loaded page.
    void start();
    void nextPage();
    void choose(std::vector<int> rows) { m_chosen = std::move(rows); }
    // Take effect from the next list page on.
    void setManual(bool manual) { m_options.manual = manual; }
    void setReverse(bool reverse) { m_options.reverse = reverse; }
    bool manual() const { return m_options.manual; }
    // Whether a list page has been loaded and waits (manual mode) or is being worked on.
    bool listLoaded() const { return m_listLoaded; }
    // Whether a list page is being downloaded (its status says so).
    bool fetchingList() const { return m_fetchingList; }
    const model::ProcessingItems& items() const { return m_config->items; }
    // Ends the run: the list thread is dropped, the pool stopped, transfers aborted.
    void stop();
    bool finished() const { return m_finished; }

    std::string error; // why Load failed, or why the run ended early
    int queuedCount = 0;
    int doneCount = 0;
    int page = 0; // list pages loaded so far
    std::size_t knownSkipped = 0; // links of the last page dropped as known (newOnly)
    std::vector<LinkList::Link> articles;
    std::string listCookies;
    bool lastPageEmpty = false;
    // The rule (posting to the chosen forum and board) and forum the run was loaded with.
    const model::Rule& rule() const { return m_config->rule; }
    const model::Forum& forum() const { return m_config->forum; }

    std::function<void(const std::string& status)> onListStatus;
    std::function<void(int page, const std::vector<LinkList::Link>& articles)> onPage;
    std::function<void(int page, int row, const ArticleProgress& progress)> onArticleProgress;
    std::function<void(int page, int row, const ArticleReport& report)> onArticleEnded;
    // A list page without links: answer true to go on with the next page. Not set: stop.
    std::function<bool(int page)> onEmptyPage;
    std::function<void()> onFinished;

private:
    friend class ListThread;
    // Which list page a list thread fetches.
    enum class ListStep { First, Next };

    bool loadRecords();
    void loadListPage(ListStep step);
    void listDone(ListStep step, bool ok, LinkList links, std::string cookies, std::size_t known);
    void createPool();
    void queueArticles(bool chosenOnly);
    void startPool();
    void pageDone(int poolSerial);
    void prefetchNextPage();
    bool sharesAddressWithEarlierPools(const LinkList& links) const;
    int runningInEarlierPools();
    void rebalance();
    bool allPoolsIdle();
    void finishWhenIdle();
    void finish();
    void listStatus(const std::string& text, bool fetching = false);
    void guarded(const std::function<void()>& step);

    tasks::Dispatcher& m_dispatcher;
    store::Database& m_db;
    std::string m_ruleTitle;
    CollectionOptions m_options;
    // What every article of the run shares, made once the records are read.
    std::shared_ptr<RunConfiguration> m_config = std::make_shared<RunConfiguration>();
    std::shared_ptr<WorkerShelf> m_workers;
    std::unique_ptr<ListWalker> m_indexPage;
    std::unique_ptr<ListThread> m_listThread;
    std::unique_ptr<ArticlePool> m_pool;
    // Pools of earlier pages: stopping, or still working on their last articles.
    std::vector<std::unique_ptr<ArticlePool>> m_earlierPools;
    struct WaitingPage
    {
        ListStep step = ListStep::First;
        bool ok = false;
        LinkList links;
        std::string cookies;
        std::size_t known = 0;
    };
    // A fetched next page that has to wait for the current one (it names one of its articles).
    std::unique_ptr<WaitingPage> m_waitingPage;
    bool m_prefetching = false;
    bool m_finishWhenIdle = false;
    int m_threadBudget = 1;
    int m_poolSerial = 0; // of the current pool: an end notice names the pool it comes from
    std::vector<int> m_chosen;
    bool m_listLoaded = false;
    bool m_fetchingList = false;
    bool m_poolStarted = false;
    bool m_stopping = false;
    bool m_finished = false;
    tasks::AliveToken m_alive;
};

} // namespace gw::collect
