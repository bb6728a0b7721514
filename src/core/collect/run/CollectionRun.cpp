#include "CollectionRun.h"

#include "RenderedPages.h"

#include "core/forum/RequestLimits.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/RuleStore.h"
#include "core/store/StoreError.h"
#include "core/store/TaskSettings.h"
#include "core/text/Identity.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace gw::collect {

// Fetches one list page in the background and hands the links to the run's thread.
class ListThread final : public tasks::Task
{
public:
    ListThread(CollectionRun& run, CollectionRun::ListStep step)
        : m_run(run)
        , m_step(step)
        , m_alive(run.m_alive.watch())
    {
    }

    void run() override
    {
        if (terminated())
            return;
        auto& page = *m_run.m_indexPage;
        bool ok = false;
        try {
            if (m_step == CollectionRun::ListStep::First) {
                page.firstPage();
                ok = !page.links.empty();
            } else {
                std::string area;
                ok = page.nextPage(area);
            }
        } catch (const std::exception&) {
            ok = false; // a broken rewrite pattern or batch range: no further list page
        }
        LinkList links = page.links;
        page.links.clear();
        std::string cookies = page.cookies;
        std::size_t known = 0;
        if (ok && m_run.m_options.newOnly) {
            try {
                store::Database db;
                store::History history(db);
                known = links.removeIf([&](const LinkList::Link& link) { return history.contains(link.address); });
            } catch (const store::StoreError&) {
                ok = false; // without the history every link would look new
            }
        }
        if (terminated())
            return;
        m_run.m_dispatcher.post([run = &m_run, alive = m_alive, step = m_step, ok, links = std::move(links),
                                 cookies = std::move(cookies), known] {
            if (!alive.expired())
                run->guarded([&] { run->listDone(step, ok, links, cookies, known); });
        });
    }

private:
    CollectionRun& m_run;
    CollectionRun::ListStep m_step;
    tasks::AliveToken::Watch m_alive;
};

CollectionRun::CollectionRun(tasks::Dispatcher& dispatcher, store::Database& db, std::string ruleTitle,
                             CollectionOptions options)
    : m_dispatcher(dispatcher)
    , m_db(db)
    , m_ruleTitle(std::move(ruleTitle))
    , m_options(std::move(options))
{
}

CollectionRun::~CollectionRun()
{
    m_alive.end();
    if (m_listThread) {
        m_listThread->terminate();
        m_listThread->join();
    }
    m_pool.reset();
    m_earlierPools.clear();
}

bool CollectionRun::load()
{
    try {
        return loadRecords();
    } catch (const store::StoreError& e) {
        error = e.what();
        return false;
    }
}

bool CollectionRun::loadRecords()
{
    store::RuleStore rules(m_db);
    const auto found = m_options.ruleId != 0 ? rules.find(m_options.ruleId) : rules.findByTitle(m_ruleTitle);
    if (!found) {
        error = m_options.ruleId != 0 ? "no rule with ID " + std::to_string(m_options.ruleId)
                                      : "no rule named \"" + m_ruleTitle + "\"";
        return false;
    }
    auto& config = *m_config;
    model::Rule& rule = config.rule;
    rule = *found;
    store::ForumStore forums(m_db);
    std::optional<model::Forum> target;
    if (!m_options.redirectForum.empty()) {
        target = forums.findByName(m_options.redirectForum);
        if (!target) {
            error = "no forum named \"" + m_options.redirectForum + "\"";
            return false;
        }
        rule.forumId = target->id;
        rule.boardId = text::toId(forums.boardId(target->id, m_options.redirectBoard).value_or("0"));
    } else {
        target = forums.find(rule.forumId);
    }
    if (!target) {
        error = "the rule \"" + m_ruleTitle + "\" has no target forum";
        return false;
    }
    // Read once: a window loads the run off its thread and never touches the database after.
    const model::Forum& forum = config.forum = *target;
    config.accounts = std::make_shared<forum::AccountPool>(forum, store::AccountStore(m_db).of(forum.id));
    config.accounts->loadUse(m_db);
    config.items = rules.itemsOf(rule.id);
    config.postFields = forums.postFields(forum.id);
    config.limits = forum::requestLimits();
    config.postDelay = m_options.postDelay;
    config.claimTimeout = store::claimTimeout();
    const store::SimilarityLimits similar = store::similarityLimits();
    config.similarBits = similar.bits;
    config.similarDays = similar.days;
    m_workers = std::make_shared<WorkerShelf>(config.limits);
    if (rule.render != 0) {
        // Started once for the run, before anything is fetched: a missing browser fails at once.
        try {
            config.browser = browserFor(rule);
        } catch (const net::BrowserError& e) {
            error = e.what();
            return false;
        }
    }
    m_indexPage = std::make_unique<ListWalker>(rule);
    if (rule.rendersLists())
        renderListsWith(*m_indexPage, config.browser);
    try {
        m_indexPage->init();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void CollectionRun::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (const store::StoreError& e) {
        // The database went away under the run: it ends, saying why, instead of throwing into
        // whoever dispatches its notices.
        error = e.what();
        listStatus("数据库错误：" + error);
        stop();
    }
}

void CollectionRun::listStatus(const std::string& text, bool fetching)
{
    m_fetchingList = fetching;
    if (onListStatus)
        onListStatus(text);
}

void CollectionRun::start()
{
    if (m_finished || m_stopping)
        return;
    if (m_options.manual && m_listLoaded) {
        queueArticles(true);
        startPool();
        return;
    }
    if (!m_listThread)
        loadListPage(ListStep::First);
}

void CollectionRun::nextPage()
{
    loadListPage(ListStep::Next);
}

void CollectionRun::loadListPage(ListStep step)
{
    m_listLoaded = false;
    listStatus("正在下载页面列表", true);
    if (step == ListStep::Next && m_config->rule.listPaging == 0) {
        listStatus("本站规则中没有设置列表分页！");
        finishWhenIdle();
        return;
    }
    if (m_options.maxPages > 0 && page >= m_options.maxPages) {
        finishWhenIdle();
        return;
    }
    if (m_listThread) {
        m_listThread->terminate();
        m_listThread->join();
    }
    m_listThread = std::make_unique<ListThread>(*this, step);
    m_listThread->start();
}

void CollectionRun::prefetchNextPage()
{
    if (m_options.manual || m_stopping || m_finishWhenIdle || m_listThread || m_config->rule.listPaging == 0
        || (m_options.maxPages > 0 && page >= m_options.maxPages))
        return;
    m_prefetching = true;
    m_listThread = std::make_unique<ListThread>(*this, ListStep::Next);
    m_listThread->start();
}

bool CollectionRun::sharesAddressWithEarlierPools(const LinkList& links) const
{
    // Two workers on one address could both find it new and post it twice.
    std::unordered_set<std::string_view> working;
    for (const auto& pool : m_earlierPools) {
        if (pool->runningCount() > 0 || pool->pendingJobs() > 0) {
            for (const auto& article : pool->articles())
                working.insert(article.address);
        }
    }
    if (m_pool) {
        for (const auto& article : m_pool->articles())
            working.insert(article.address);
    }
    return std::any_of(links.links().begin(), links.links().end(),
                       [&](const LinkList::Link& link) { return working.contains(link.address); });
}

void CollectionRun::listDone(ListStep step, bool ok, LinkList links, std::string cookies, std::size_t known)
{
    if (m_listThread) {
        m_listThread->join();
        m_listThread.reset();
    }
    if (m_stopping)
        return;
    const bool prefetched = std::exchange(m_prefetching, false);
    if (prefetched && m_pool && (m_pool->runningCount() > 0 || m_pool->pendingJobs() > 0)) {
        if (!ok || links.empty() || sharesAddressWithEarlierPools(links)) {
            // Said and acted on once the current page is done, as without the early fetch.
            m_waitingPage
                = std::make_unique<WaitingPage>(WaitingPage { step, ok, std::move(links), std::move(cookies), known });
            return;
        }
        // The current page's last articles keep their workers; the new page takes the rest.
        m_earlierPools.push_back(std::move(m_pool));
    }
    knownSkipped = known;
    ++page;
    if (step == ListStep::Next)
        lastPageEmpty = links.empty();
    if (!ok || links.empty()) {
        // The first page without links is reported like any other empty page.
        articles.clear();
        const bool goOn = step == ListStep::Next && ok && onEmptyPage && onEmptyPage(page);
        if (step == ListStep::First && onEmptyPage)
            onEmptyPage(page);
        if (goOn) {
            loadListPage(ListStep::Next);
            return;
        }
        listStatus("");
        finishWhenIdle();
        return;
    }
    articles = links.links();
    listCookies = std::move(cookies);
    if (m_options.reverse)
        std::reverse(articles.begin(), articles.end());
    createPool();
    m_listLoaded = true;
    listStatus("页面列表完成");
    if (onPage)
        onPage(page, articles);
    if (m_options.manual)
        return;
    queueArticles(false);
    startPool();
}

void CollectionRun::createPool()
{
    if (m_pool && m_poolStarted) {
        m_pool->stopAll();
        m_earlierPools.push_back(std::move(m_pool));
    }
    // Pools with no task left go; kept, a never-started pool per page grew a long run's memory.
    std::erase_if(m_earlierPools, [](const auto& earlier) { return earlier->runningCount() == 0; });
    m_pool = std::make_unique<ArticlePool>(m_dispatcher, m_config, m_workers);
    m_poolStarted = false;
    // A posting delay runs one worker at a time.
    m_threadBudget = m_options.postDelay != 0 ? 1 : std::max(1, m_options.threadMax);
    m_pool->threadMax = m_threadBudget;
    const int poolPage = page;
    m_pool->onProgress = [this, poolPage](int row, const ArticleProgress& progress) {
        if (onArticleProgress)
            onArticleProgress(poolPage, row, progress);
    };
    m_pool->onEnded = [this, poolPage](int row, const ArticleReport& report) {
        if (report.posted() && poolPage == page)
            ++doneCount;
        if (onArticleEnded)
            onArticleEnded(poolPage, row, report);
    };
    m_pool->onFinishing = [this](tasks::TaskPool&) { guarded([&] { prefetchNextPage(); }); };
    m_pool->onOverallStep = [this] { rebalance(); };
    m_pool->onAllDone = [this, serial = ++m_poolSerial](tasks::TaskPool&) {
        m_dispatcher.post([this, alive = m_alive.watch(), serial] {
            if (!alive.expired())
                guarded([&] { pageDone(serial); });
        });
    };
    m_pool->onStopped = [this](tasks::TaskPool&) {
        if (m_stopping && allPoolsIdle())
            finish();
    };
}

int CollectionRun::runningInEarlierPools()
{
    int running = 0;
    for (const auto& pool : m_earlierPools)
        running += pool->runningCount();
    return running;
}

void CollectionRun::rebalance()
{
    if (m_pool && m_poolStarted && !m_stopping)
        m_pool->grow(m_threadBudget - runningInEarlierPools() - m_pool->runningCount());
}

bool CollectionRun::allPoolsIdle()
{
    if (m_pool && m_poolStarted && m_pool->runningCount() > 0)
        return false;
    return std::all_of(m_earlierPools.begin(), m_earlierPools.end(),
                       [](const auto& pool) { return pool->runningCount() == 0; });
}

void CollectionRun::finishWhenIdle()
{
    if (allPoolsIdle())
        finish();
    else
        m_finishWhenIdle = true; // the last article of an earlier page finishes the run
}

void CollectionRun::queueArticles(bool chosenOnly)
{
    if (!m_pool)
        createPool();
    m_pool->setArticles(articles, listCookies);
    queuedCount = 0;
    doneCount = 0;
    // Newest job first: queued from the last article to the first, they run top down.
    for (int row = static_cast<int>(articles.size()) - 1; row >= 0; --row) {
        if (chosenOnly && std::find(m_chosen.begin(), m_chosen.end(), row) == m_chosen.end())
            continue;
        m_pool->addJob(row);
        ++queuedCount;
    }
}

void CollectionRun::startPool()
{
    if (queuedCount > 0 && m_pool) {
        m_pool->threadMax = std::max(0, m_threadBudget - runningInEarlierPools());
        m_pool->startAll();
        m_poolStarted = true;
    }
}

void CollectionRun::pageDone(int poolSerial)
{
    if (m_stopping)
        return;
    if (!m_pool || poolSerial != m_poolSerial) {
        // An earlier page's last article: its workers have gone to the current page already.
        if (m_finishWhenIdle && allPoolsIdle())
            finish();
        return;
    }
    // Pools whose tasks have all ended; none of their notices is on the stack here.
    std::erase_if(m_earlierPools, [](const auto& earlier) { return earlier->runningCount() == 0; });
    if (m_pool)
        m_earlierPools.push_back(std::move(m_pool));
    if (m_finishWhenIdle) {
        if (allPoolsIdle())
            finish();
        return;
    }
    if (m_waitingPage) {
        auto waiting = std::move(m_waitingPage);
        listDone(waiting->step, waiting->ok, std::move(waiting->links), std::move(waiting->cookies), waiting->known);
        return;
    }
    if (m_listThread)
        return; // the next page is on its way and starts when it comes
    createPool();
    loadListPage(ListStep::Next);
}

void CollectionRun::stop()
{
    if (m_finished)
        return;
    m_stopping = true;
    if (m_listThread) {
        m_listThread->terminate();
        m_listThread->join();
        m_listThread.reset();
    }
    m_prefetching = false;
    m_waitingPage.reset();
    for (const auto& pool : m_earlierPools)
        pool->stopAll();
    if (m_pool && m_poolStarted)
        m_pool->stopAll();
    // A pool never started (a manual page waiting for its choice) has nobody to report its stop.
    if (allPoolsIdle())
        finish();
    // else onStopped of the last pool to end finishes the run
}

void CollectionRun::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (onFinished)
        onFinished();
}

} // namespace gw::collect
