#include "ArticlePool.h"

namespace gw::collect {

std::unique_ptr<tasks::Task> ArticlePool::createTask(int)
{
    return std::make_unique<ArticleJob>();
}

void ArticlePool::configureTask(int slot, int jobId, const std::any&)
{
    auto& task = static_cast<ArticleJob&>(*slotTask(slot));
    task.forum = forum;
    task.accounts = accounts;
    task.pool = accountPool;
    task.rule = rule;
    task.postFields = postFields;
    task.items = items;
    task.postDelay = delay;
    const auto& article = articles.at(static_cast<std::size_t>(jobId));
    task.pageUrl = article.address;
    task.listTitle = article.text;
    task.fetchCookies = listCookies;
    task.unsettled = unsettled;
    task.onStatus = onArticleStatus;
    task.statusDispatcher = &dispatcher();
}

} // namespace gw::collect
