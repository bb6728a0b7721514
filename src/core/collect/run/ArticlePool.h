#pragma once

#include "ArticleReport.h"
#include "RunConfiguration.h"
#include "core/collect/list/LinkList.h"
#include "core/store/Database.h"
#include "core/tasks/AliveToken.h"
#include "core/tasks/TaskPool.h"

#include <memory>
#include <mutex>
#include <vector>

namespace gw::collect {

// What a worker keeps from article to article for the whole run: its HTTP session, so
// connections to the site and the forum stay open, and its database connection.
class WorkerShelf final
{
public:
    struct Worker
    {
        explicit Worker(const net::RequestLimits& limits)
            : session(limits)
        {
        }
        net::HttpSession session;
        std::unique_ptr<store::Database> db; // opened on first use
    };

    explicit WorkerShelf(net::RequestLimits limits)
        : m_limits(std::move(limits))
    {
    }

    // A kept worker, or a new one.
    std::unique_ptr<Worker> take();
    void give(std::unique_ptr<Worker> worker);

private:
    net::RequestLimits m_limits;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_kept;
};

// The workers of one list page: one article job per article, on the run's kept workers. What
// they report arrives on the dispatcher's thread, posted without waiting.
class ArticlePool final : public tasks::TaskPool
{
public:
    ArticlePool(tasks::Dispatcher& dispatcher, std::shared_ptr<const RunConfiguration> run,
                std::shared_ptr<WorkerShelf> workers);
    ~ArticlePool() override;

    void setArticles(std::vector<LinkList::Link> articles, std::string listCookies);
    const std::vector<LinkList::Link>& articles() const { return m_articles; }

    std::function<void(int row, const ArticleProgress& progress)> onProgress;
    std::function<void(int row, const ArticleReport& report)> onEnded;

    // From an article's worker thread.
    void progress(int row, ArticleProgress progress);
    void ended(int row, ArticleReport report);

    const RunConfiguration& run() const { return *m_run; }
    WorkerShelf& workers() { return *m_workers; }

protected:
    std::unique_ptr<tasks::Task> createTask(int slot) override;
    void configureTask(int slot, int jobId, const std::any& data) override;

private:
    std::shared_ptr<const RunConfiguration> m_run;
    std::shared_ptr<WorkerShelf> m_workers;
    std::vector<LinkList::Link> m_articles;
    std::string m_listCookies;
    tasks::AliveToken m_alive;
};

} // namespace gw::collect
