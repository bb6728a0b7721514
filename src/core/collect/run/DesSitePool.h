#pragma once

#include "core/collect/list/LinkList.h"
#include "core/collect/run/BBSGetPost.h"
#include "core/net/ThreadPool.h"

namespace gw::collect {

// The workers of one list page: one collect-and-post task per article.
class ArticlePool final : public net::TaskPool
{
public:
    explicit ArticlePool(net::Dispatcher& dispatcher)
        : TaskPool(dispatcher)
    {
    }

    model::Forum Forum;
    model::Accounts Accounts;
    std::shared_ptr<forum::AccountPool> AccountPool; // shared by every page of a run
    model::Rule Rule;
    model::ProcessingItems Items;
    model::FormFields PostFields; // the forum's post fields, read once per page
    int Delay = 0;
    std::vector<LinkList::Link> Articles;
    std::string ListCookies;
    std::shared_ptr<forum::UnsettledPosts> Unsettled;
    net::StatusTask::StatusHandler OnArticleStatus;

protected:
    std::unique_ptr<net::Task> CreateTask(int slot) override;
    void ConfigureTask(int slot, int jobId, const std::any& data) override;
};

} // namespace gw::collect
