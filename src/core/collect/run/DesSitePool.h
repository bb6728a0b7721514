#pragma once

#include "core/collect/list/LinkList.h"
#include "core/collect/run/BBSGetPost.h"
#include "core/net/ThreadPool.h"

namespace gw::collect {

// The workers of one list page: one collect-and-post task per article.
class TDesSitePool final : public net::TThreadPool
{
public:
    explicit TDesSitePool(net::Dispatcher& dispatcher)
        : TThreadPool(dispatcher)
    {
    }

    forum::TBBSconfig Forum;
    forum::UserINFOs Accounts;
    std::shared_ptr<forum::AccountPool> AccountPool; // shared by every page of a run
    text::TSiteInfo Rule;
    text::TUserResInfos Items;
    forum::TPostInfo PostFields; // the forum's post fields, read once per page
    int Delay = 0;
    std::vector<LinkList::Link> Articles;
    std::string ListCookies;
    std::shared_ptr<forum::UnsettledPosts> Unsettled;
    net::TAdvThreadTask::StatusHandler OnArticleStatus;

protected:
    std::unique_ptr<net::TThreadTask> CreateTask(int slot) override;
    void ConfigureTask(int slot, int jobId, const std::any& data) override;
};

} // namespace gw::collect
