#include "CollectionRun.h"

#include "core/store/DM_DB.h"
#include "core/store/DM_history.h"
#include "core/store/StoreError.h"

#include <algorithm>

namespace gw::collect {

// Fetches one list page in the background and hands the links to the run's thread.
class ListThread final : public net::TThreadTask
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
        std::string cookies = page.Cookies;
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
    m_stoppingPools.clear();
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
    Rule = m_options.RuleID != 0 ? m_db.GetTSiteInfo(std::to_string(m_options.RuleID), true)
                                 : m_db.GetTSiteInfo(m_ruleTitle, false);
    if (Rule.ID == 0) {
        Error = m_options.RuleID != 0 ? "no rule with ID " + std::to_string(m_options.RuleID)
                                      : "no rule named \"" + m_ruleTitle + "\"";
        return false;
    }
    if (!m_options.RedirectForum.empty()) {
        Forum = m_db.GetBBSConfig(m_options.RedirectForum, false);
        if (Forum.ID == 0) {
            Error = "no forum named \"" + m_options.RedirectForum + "\"";
            return false;
        }
        Rule.TargetForum = Forum.ID;
        Rule.TargetFID = store::toId(m_db.GetForumID(m_options.RedirectBoard, Forum.ID));
    } else {
        Forum = m_db.GetBBSConfig(std::to_string(Rule.TargetForum), true);
    }
    {
        forum::TBBSconfig full;
        if (m_db.GetSiteInfo(Forum.BBSNAME, full) != 0)
            Forum = full; // the reply address and key code too
    }
    if (Forum.ID == 0) {
        Error = "the rule \"" + m_ruleTitle + "\" has no target forum";
        return false;
    }
    m_db.UserInfosResult(Forum.ID, m_accounts);
    m_accountPool = std::make_shared<forum::AccountPool>(Forum, m_accounts);
    try {
        store::TDM_history history;
        m_accountPool->LoadUse(history);
    } catch (const store::StoreError& e) {
        Error = e.what();
        return false;
    }
    m_items = m_db.GetAllResLibInfosByASiteID(Rule.ID);
    // Read once: a window loads the run off its thread and never touches the database after.
    m_postFields = m_db.GetBBspostValueByArray(Forum.ID);
    m_indexPage = std::make_unique<TCustumHtmlIndexPage>(Rule);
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
    if (mode == 1 && Rule.ListPageType == 0) {
        listStatus("本站规则中没有设置列表分页！");
        Finish();
        return;
    }
    if (m_options.MaxPages > 0 && Page >= m_options.MaxPages) {
        Finish();
        return;
    }
    if (m_listThread) {
        m_listThread->Terminate();
        m_listThread->Join();
    }
    m_listThread = std::make_unique<ListThread>(*this, mode);
    m_listThread->Start();
}

void CollectionRun::ListDone(int mode, bool ok, LinkList links, std::string cookies, std::size_t known)
{
    KnownSkipped = known;
    if (m_listThread) {
        m_listThread->Join();
        m_listThread.reset();
    }
    if (m_stopping)
        return;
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
        Finish();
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
    if (m_pool) {
        m_pool->StopAll();
        m_stoppingPools.push_back(std::move(m_pool));
    }
    m_pool = std::make_unique<TDesSitePool>(m_dispatcher);
    m_poolStarted = false;
    m_pool->Forum = Forum;
    m_pool->Accounts = m_accounts;
    m_pool->AccountPool = m_accountPool;
    m_pool->Items = m_items;
    m_pool->Rule = Rule;
    m_pool->PostFields = m_postFields;
    m_pool->Delay = m_options.PostDelay;
    // A posting delay runs one worker at a time.
    m_pool->ThreadMax = m_options.PostDelay != 0 ? 1 : std::max(1, m_options.ThreadMax);
    const int page = Page;
    m_pool->OnArticleStatus = [this, page](const std::string& text, int row, bool, int, net::TAdvThreadTask&) {
        if (text == "提交完成")
            ++DoneCount;
        if (OnArticleStatus)
            OnArticleStatus(page, row, text);
    };
    m_pool->OnAllDone = [this](net::TThreadPool&) {
        m_dispatcher.post([self = std::weak_ptr<CollectionRun*>(m_self)] {
            if (auto run = self.lock())
                (*run)->guarded([&] { (*run)->PageDone(); });
        });
    };
    m_pool->OnStopped = [this](net::TThreadPool&) {
        if (m_stopping)
            Finish();
    };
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
        m_pool->StartAll();
        m_poolStarted = true;
    }
}

void CollectionRun::PageDone()
{
    if (m_stopping)
        return;
    // Pools of earlier pages have ended; none of their notices is on the stack here.
    std::erase_if(m_stoppingPools, [](const auto& pool) { return pool->Done; });
    if (m_pool)
        m_stoppingPools.push_back(std::move(m_pool));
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
    // A pool never started (a manual page waiting for its choice) has nobody to report its stop.
    if (m_pool && m_poolStarted && QueuedCount > 0 && !m_pool->Done) {
        m_pool->StopAll();
        return; // OnStopped finishes the run once the workers have ended
    }
    Finish();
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
