#pragma once

#include "core/collect/list/LinkList.h"
#include "core/collect/run/ArticleJob.h"
#include "core/tasks/TaskPool.h"

namespace gw::collect {

// The workers of one list page: one collect-and-post task per article.
class ArticlePool final : public tasks::TaskPool
{
public:
    explicit ArticlePool(tasks::Dispatcher& dispatcher)
        : TaskPool(dispatcher)
    {
    }

    model::Forum forum;
    model::Accounts accounts;
    std::shared_ptr<forum::AccountPool> accountPool; // shared by every page of a run
    model::Rule rule;
    model::ProcessingItems items;
    model::FormFields postFields; // the forum's post fields, read once per page
    int delay = 0;
    std::vector<LinkList::Link> articles;
    std::string listCookies;
    std::shared_ptr<forum::UnsettledPosts> unsettled;
    tasks::StatusTask::StatusHandler onArticleStatus;

protected:
    std::unique_ptr<tasks::Task> createTask(int slot) override;
    void configureTask(int slot, int jobId, const std::any& data) override;
};

} // namespace gw::collect
