#include "CollectionRun.h"

#include "core/store/DM_DB.h"
#include "core/store/DM_history.h"
#include "core/store/StoreError.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace gw::collect {

// Fetches one list page in the background and hands the links to the run's thread.
class ListThread final : public net::Task
{
public:
    ListThread(CollectionRun& run, int mode)
        : m_run(run)
        , m_mode(mode)
        , m_self(run.m_self)
    {
    }

    void Run() override
    {
        if (Terminated())
            return;
        auto& page = *m_run.m_indexPage;
        bool ok = false;
        try {
            if (m_mode == 0) {
                page.FirstPage();
                ok = !page.Links.empty();
            } else {
                std::string area;
                ok = page.NextPage(area);
            }
        } catch (const std::exception&) {
            ok = false; // a broken rewrite pattern or batch range: no further list page
        }
        LinkList links = page.Links;
        page.Links.clear();
        std::string cookies = page.cookies;
        std::size_t known = 0;
        if (ok && m_run.m_options.NewOnly) {
            try {
                store::TDM_history history;
                known = links.removeIf([&](const LinkList::Link& link) { return history.HistoryExists(link.address); });
            } catch (const store::StoreError&) {
                ok = false; // without the history every link would look new
            }
        }
        if (Terminated())
            return;
        std::weak_ptr<CollectionRun*> self = m_self;
        m_run.m_dispatcher.post(
            [self, mode = m_mode, ok, links = std::move(links), cookies = std::move(cookies), known] {
                if (auto run = self.lock())
                    (*run)->guarded([&] { (*run)->ListDone(mode, ok, links, cookies, known); });
            });
    }

private:
    CollectionRun& m_run;
    int m_mode;
    std::shared_ptr<CollectionRun*> m_self;
};

CollectionRun::CollectionRun(net::Dispatcher& dispatcher, store::TDM_DB& db, std::string ruleTitle,
                             CollectionOptions options)
    : m_dispatcher(dispatcher)
    , m_db(db)
    , m_ruleTitle(std::move(ruleTitle))
    , m_options(std::move(options))
{
}

CollectionRun::~CollectionRun()
{
    m_self.reset();
    if (m_listThread) {
        m_listThread->Terminate();
        m_listThread->Join();
    }
    m_pool.reset();
    m_earlierPools.clear();
}

bool CollectionRun::Load()
{
    try {
        return load();
    } catch (const store::StoreError& e) {
        Error = e.what();
        return false;
    }
}

bool CollectionRun::load()
{
    Rule = m_options.ruleId != 0 ? m_db.GetTSiteInfo(std::to_string(m_options.ruleId), true)
                                 : m_db.GetTSiteInfo(m_ruleTitle, false);
    if (Rule.id == 0) {
        Error = m_options.ruleId != 0 ? "no rule with ID " + std::to_string(m_options.ruleId)
                                      : "no rule named \"" + m_ruleTitle + "\"";
        return false;
    }
    if (!m_options.RedirectForum.empty()) {
        Forum = m_db.GetBBSConfig(m_options.RedirectForum, false);
        if (Forum.id == 0) {
            Error = "no forum named \"" + m_options.RedirectForum + "\"";
            return false;
        }
        Rule.forumId = Forum.id;
        Rule.boardId = store::toId(m_db.GetForumID(m_options.RedirectBoard, Forum.id));
    } else {
        Forum = m_db.GetBBSConfig(std::to_string(Rule.forumId), true);
    }
    {
        model::Forum full;
        if (m_db.GetSiteInfo(Forum.name, full) != 0)
            Forum = full; // the reply address and key code too
    }
    if (Forum.id == 0) {
        Error = "the rule \"" + m_ruleTitle + "\" has no target forum";
        return false;
    }
    m_db.UserInfosResult(Forum.id, m_accounts);
    m_accountPool = std::make_shared<forum::AccountPool>(Forum, m_accounts);
    try {
        store::TDM_history history;
        m_accountPool->LoadUse(history);
    } catch (const store::StoreError& e) {
        Error = e.what();
        return false;
    }
    m_items = m_db.GetAllResLibInfosByASiteID(Rule.id);
    // Read once: a window loads the run off its thread and never touches the database after.
    m_postFields = m_db.GetBBspostValueByArray(Forum.id);
    m_indexPage = std::make_unique<ListWalker>(Rule);
    try {
        m_indexPage->Init();
    } catch (const std::exception& e) {
        Error = e.what();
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
        Error = e.what();
        listStatus("数据库错误：" + Error);
        Stop();
    }
}

void CollectionRun::listStatus(const std::string& text)
{
    if (OnListStatus)
        OnListStatus(text);
}

void CollectionRun::Start()
{
    if (m_finished || m_stopping)
        return;
    if (m_options.Manual && m_listLoaded) {
        QueueArticles(true);
        StartPool();
        return;
    }
    if (!m_listThread)
        LoadListPage(0);
}

void CollectionRun::NextPage()
{
    LoadListPage(1);
}

void CollectionRun::LoadListPage(int mode)
{
    m_listLoaded = false;
    listStatus("正在下载页面列表");
    if (mode == 1 && Rule.listPaging == 0) {
        listStatus("本站规则中没有设置列表分页！");
        FinishWhenIdle();
        return;
    }
    if (m_options.MaxPages > 0 && Page >= m_options.MaxPages) {
        FinishWhenIdle();
        return;
    }
    if (m_listThread) {
        m_listThread->Terminate();
        m_listThread->Join();
    }
    m_listThread = std::make_unique<ListThread>(*this, mode);
    m_listThread->Start();
}

void CollectionRun::PrefetchNextPage()
{
    if (m_options.Manual || m_stopping || m_finishWhenIdle || m_listThread || Rule.listPaging == 0
        || (m_options.MaxPages > 0 && Page >= m_options.MaxPages))
        return;
    m_prefetching = true;
    m_listThread = std::make_unique<ListThread>(*this, 1);
    m_listThread->Start();
}

bool CollectionRun::SharesAddressWithEarlierPools(const LinkList& links) const
{
    // Two workers on one address could both find it new and post it twice.
    std::unordered_set<std::string_view> working;
    for (const auto& pool : m_earlierPools) {
        if (pool->RunningCount() > 0 || pool->PendingJobs() > 0) {
            for (const auto& article : pool->Articles)
                working.insert(article.address);
        }
    }
    if (m_pool) {
        for (const auto& article : m_pool->Articles)
            working.insert(article.address);
    }
    return std::any_of(links.links().begin(), links.links().end(),
                       [&](const LinkList::Link& link) { return working.contains(link.address); });
}

void CollectionRun::ListDone(int mode, bool ok, LinkList links, std::string cookies, std::size_t known)
{
    if (m_listThread) {
        m_listThread->Join();
        m_listThread.reset();
    }
    if (m_stopping)
        return;
    const bool prefetched = std::exchange(m_prefetching, false);
    if (prefetched && m_pool && (m_pool->RunningCount() > 0 || m_pool->PendingJobs() > 0)) {
        if (!ok || links.empty() || SharesAddressWithEarlierPools(links)) {
            // Said and acted on once the current page is done, as without the early fetch.
            m_waitingPage
                = std::make_unique<WaitingPage>(WaitingPage { mode, ok, std::move(links), std::move(cookies), known });
            return;
        }
        // The current page's last articles keep their workers; the new page takes the rest.
        m_earlierPools.push_back(std::move(m_pool));
    }
    KnownSkipped = known;
    ++Page;
    if (mode == 1)
        LastPageEmpty = links.empty();
    if (!ok || links.empty()) {
        // The first page without links is reported like any other empty page.
        Articles.clear();
        const bool goOn = mode == 1 && ok && OnEmptyPage && OnEmptyPage(Page);
        if (mode == 0 && OnEmptyPage)
            OnEmptyPage(Page);
        if (goOn) {
            LoadListPage(1);
            return;
        }
        listStatus("");
        FinishWhenIdle();
        return;
    }
    Articles = links.links();
    ListCookies = std::move(cookies);
    if (m_options.Reverse)
        std::reverse(Articles.begin(), Articles.end());
    CreatePool();
    m_listLoaded = true;
    listStatus("页面列表完成");
    if (OnPage)
        OnPage(Page, Articles);
    if (m_options.Manual)
        return;
    QueueArticles(false);
    StartPool();
}

void CollectionRun::CreatePool()
{
    if (m_pool && m_poolStarted) {
        m_pool->StopAll();
        m_earlierPools.push_back(std::move(m_pool));
    }
    // Pools with no task left go; kept, a never-started pool per page grew a long run's memory.
    std::erase_if(m_earlierPools, [](const auto& earlier) { return earlier->RunningCount() == 0; });
    m_pool = std::make_unique<ArticlePool>(m_dispatcher);
    m_poolStarted = false;
    m_pool->Forum = Forum;
    m_pool->Accounts = m_accounts;
    m_pool->AccountPool = m_accountPool;
    m_pool->Items = m_items;
    m_pool->Rule = Rule;
    m_pool->PostFields = m_postFields;
    m_pool->Delay = m_options.postDelay;
    m_pool->Unsettled = m_unsettled;
    // A posting delay runs one worker at a time.
    m_threadBudget = m_options.postDelay != 0 ? 1 : std::max(1, m_options.threadMax);
    m_pool->threadMax = m_threadBudget;
    const int page = Page;
    m_pool->OnArticleStatus = [this, page](const std::string& text, int row, bool, int, net::StatusTask&) {
        if (net::IsPostedStatus(text) && page == Page)
            ++DoneCount;
        if (OnArticleStatus)
            OnArticleStatus(page, row, text);
    };
    m_pool->OnFinishing = [this](net::TaskPool&) { guarded([&] { PrefetchNextPage(); }); };
    m_pool->OnOverallStep = [this] { Rebalance(); };
    m_pool->OnAllDone = [this, serial = ++m_poolSerial](net::TaskPool&) {
        m_dispatcher.post([self = std::weak_ptr<CollectionRun*>(m_self), serial] {
            if (auto run = self.lock())
                (*run)->guarded([&] { (*run)->PageDone(serial); });
        });
    };
    m_pool->OnStopped = [this](net::TaskPool&) {
        if (m_stopping && AllPoolsIdle())
            Finish();
    };
}

int CollectionRun::RunningInEarlierPools()
{
    int running = 0;
    for (const auto& pool : m_earlierPools)
        running += pool->RunningCount();
    return running;
}

void CollectionRun::Rebalance()
{
    if (m_pool && m_poolStarted && !m_stopping)
        m_pool->Grow(m_threadBudget - RunningInEarlierPools() - m_pool->RunningCount());
}

bool CollectionRun::AllPoolsIdle()
{
    if (m_pool && m_poolStarted && m_pool->RunningCount() > 0)
        return false;
    return std::all_of(m_earlierPools.begin(), m_earlierPools.end(),
                       [](const auto& pool) { return pool->RunningCount() == 0; });
}

void CollectionRun::FinishWhenIdle()
{
    if (AllPoolsIdle())
        Finish();
    else
        m_finishWhenIdle = true; // the last article of an earlier page finishes the run
}

void CollectionRun::QueueArticles(bool chosenOnly)
{
    if (!m_pool)
        CreatePool();
    m_pool->Articles = Articles;
    m_pool->ListCookies = ListCookies;
    QueuedCount = 0;
    DoneCount = 0;
    // Newest job first: queued from the last article to the first, they run top down.
    for (int row = static_cast<int>(Articles.size()) - 1; row >= 0; --row) {
        if (chosenOnly && std::find(m_chosen.begin(), m_chosen.end(), row) == m_chosen.end())
            continue;
        m_pool->AddJob(row);
        ++QueuedCount;
    }
}

void CollectionRun::StartPool()
{
    if (QueuedCount > 0 && m_pool) {
        m_pool->threadMax = std::max(0, m_threadBudget - RunningInEarlierPools());
        m_pool->StartAll();
        m_poolStarted = true;
    }
}

void CollectionRun::PageDone(int poolSerial)
{
    if (m_stopping)
        return;
    if (!m_pool || poolSerial != m_poolSerial) {
        // An earlier page's last article: its workers have gone to the current page already.
        if (m_finishWhenIdle && AllPoolsIdle())
            Finish();
        return;
    }
    // Pools whose tasks have all ended; none of their notices is on the stack here.
    std::erase_if(m_earlierPools, [](const auto& earlier) { return earlier->RunningCount() == 0; });
    if (m_pool)
        m_earlierPools.push_back(std::move(m_pool));
    if (m_finishWhenIdle) {
        if (AllPoolsIdle())
            Finish();
        return;
    }
    if (m_waitingPage) {
        auto waiting = std::move(m_waitingPage);
        ListDone(waiting->mode, waiting->ok, std::move(waiting->links), std::move(waiting->cookies), waiting->known);
        return;
    }
    if (m_listThread)
        return; // the next page is on its way and starts when it comes
    CreatePool();
    LoadListPage(1);
}

void CollectionRun::Stop()
{
    if (m_finished)
        return;
    m_stopping = true;
    if (m_listThread) {
        m_listThread->Terminate();
        m_listThread->Join();
        m_listThread.reset();
    }
    m_prefetching = false;
    m_waitingPage.reset();
    for (const auto& pool : m_earlierPools)
        pool->StopAll();
    if (m_pool && m_poolStarted)
        m_pool->StopAll();
    // A pool never started (a manual page waiting for its choice) has nobody to report its stop.
    if (AllPoolsIdle())
        Finish();
    // else OnStopped of the last pool to end finishes the run
}

void CollectionRun::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (OnFinished)
        OnFinished();
}

} // namespace gw::collect
