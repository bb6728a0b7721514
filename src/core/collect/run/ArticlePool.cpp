#include "ArticlePool.h"

#include "ArticleJob.h"
#include "core/store/StoreError.h"
#include "core/tasks/Dispatcher.h"

namespace gw::collect {

namespace {

// One article on a kept worker.
class ArticleTask final : public tasks::Task
{
public:
    explicit ArticleTask(ArticlePool& pool)
        : m_pool(pool)
    {
    }

    void assign(int row, ArticleInput article)
    {
        m_row = row;
        m_article = std::move(article);
    }

    void run() override
    {
        auto worker = m_pool.workers().take();
        {
            const std::lock_guard lock(m_mutex);
            m_session = &worker->session;
            if (terminated())
                m_session->abort();
        }
        m_pool.ended(m_row, collect(*worker));
        {
            const std::lock_guard lock(m_mutex);
            m_session = nullptr;
        }
        m_pool.workers().give(std::move(worker));
        succeeded = true;
    }

    void cancel() override
    {
        const std::lock_guard lock(m_mutex);
        if (m_session)
            m_session->abort();
    }

private:
    ArticleReport collect(WorkerShelf::Worker& worker)
    {
        try {
            if (!worker.db)
                worker.db = std::make_unique<store::Database>();
        } catch (const store::StoreError& e) {
            return { ArticleEnd::ProcessingFailed, e.what() };
        }
        ArticleJob job(m_pool.run(), worker.session, *worker.db,
                       { [this](const ArticleProgress& progress) { m_pool.progress(m_row, progress); },
                         [this] { return terminated(); } });
        return job.run(m_article);
    }

    ArticlePool& m_pool;
    int m_row = -1;
    ArticleInput m_article;
    std::mutex m_mutex; // guards m_session against cancel() from the pool's thread
    net::HttpSession* m_session = nullptr;
};

} // namespace

std::unique_ptr<WorkerShelf::Worker> WorkerShelf::take()
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_kept.empty()) {
            auto worker = std::move(m_kept.back());
            m_kept.pop_back();
            return worker;
        }
    }
    return std::make_unique<Worker>(m_limits);
}

void WorkerShelf::give(std::unique_ptr<Worker> worker)
{
    // A stopped article's session refuses every request until it is made new.
    if (worker->session.aborted())
        worker->session.reset();
    const std::lock_guard lock(m_mutex);
    m_kept.push_back(std::move(worker));
}

ArticlePool::ArticlePool(tasks::Dispatcher& dispatcher, std::shared_ptr<const RunConfiguration> run,
                         std::shared_ptr<WorkerShelf> workers)
    : TaskPool(dispatcher)
    , m_run(std::move(run))
    , m_workers(std::move(workers))
{
}

ArticlePool::~ArticlePool()
{
    m_alive.end();
    stopAndJoin();
}

void ArticlePool::setArticles(std::vector<LinkList::Link> articles, std::string listCookies)
{
    m_articles = std::move(articles);
    m_listCookies = std::move(listCookies);
}

void ArticlePool::progress(int row, ArticleProgress progress)
{
    dispatcher().post([this, alive = m_alive.watch(), row, progress = std::move(progress)] {
        if (!alive.expired() && onProgress)
            onProgress(row, progress);
    });
}

void ArticlePool::ended(int row, ArticleReport report)
{
    dispatcher().post([this, alive = m_alive.watch(), row, report = std::move(report)] {
        if (!alive.expired() && onEnded)
            onEnded(row, report);
    });
}

std::unique_ptr<tasks::Task> ArticlePool::createTask(int)
{
    return std::make_unique<ArticleTask>(*this);
}

void ArticlePool::configureTask(int slot, int jobId, const std::any&)
{
    const auto& article = m_articles.at(static_cast<std::size_t>(jobId));
    static_cast<ArticleTask&>(*slotTask(slot)).assign(jobId, { article.address, article.text, m_listCookies });
}

} // namespace gw::collect
