#pragma once

#include "core/net/SubmitTask.h"
#include "core/text/TokenList.h"

#include <memory>

namespace gw::store {
class Database;
}

namespace gw::collect {

// Fetches one article page, lets the subclass turn it into a form submission, posts it and
// judges the answer. The collect-and-post task and the rule test derive from it.
class FetchPostTask : public net::SubmitTask
{
public:
    FetchPostTask();
    ~FetchPostTask() override;

    std::string fetchCookies;
    std::string pageUrl;
    std::string listTitle;
    bool useListTitle = false;
    text::TokenList tokens;

protected:
    void doRequests() override;

    virtual void prepare() = 0;
    // An article collected or posted before is passed over; a test looks at it all the same.
    virtual bool skipsKnownArticles() const { return true; }
    // The rule an article is claimed for before it is posted (see store::Claims);
    // 0 for a task that posts nothing.
    virtual int claimRuleId() const { return 0; }
    // Turns the fetched page into a form submission; false stops the task.
    virtual bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) = 0;

    // The task's own connection, opened on first use.
    store::Database& database();

private:
    void fetchAndPost();
    void failed(const std::string& reason);
    // False when another collector has the article or has posted it (the status says which).
    bool claim(int ruleId);
    void skipped(const std::string& status);

    std::unique_ptr<store::Database> m_database;
};

} // namespace gw::collect
