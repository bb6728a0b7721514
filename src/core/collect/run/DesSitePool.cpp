#include "DesSitePool.h"

namespace gw::collect {

std::unique_ptr<net::Task> ArticlePool::CreateTask(int)
{
    return std::make_unique<ArticleJob>();
}

void ArticlePool::ConfigureTask(int slot, int jobId, const std::any&)
{
    auto& task = static_cast<ArticleJob&>(*slotTask(slot));
    task.Forum = Forum;
    task.Accounts = Accounts;
    task.Pool = AccountPool;
    task.Rule = Rule;
    task.PostFields = PostFields;
    task.Items = Items;
    task.postDelay = Delay;
    const auto& article = Articles.at(static_cast<std::size_t>(jobId));
    task.PageURL = article.address;
    task.ListTitle = article.text;
    task.FetchCookies = ListCookies;
    task.Unsettled = Unsettled;
    task.OnStatus = OnArticleStatus;
    task.StatusDispatcher = &dispatcher();
}

} // namespace gw::collect
