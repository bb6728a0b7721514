#pragma once

#include "PostTries.h"
#include "Target.h"
#include "core/net/PostOnlyTask.h"

#include <memory>

namespace gw::store {
class Database;
}

namespace gw::forum {

// Posts one article that is already at hand to one board of a forum.
class PostTask final : public net::PostOnlyTask
{
public:
    PostTask();
    ~PostTask() override;

    model::Forum forum;
    model::Accounts accounts;
    // The accounts to draw from; made of Accounts when not given.
    std::shared_ptr<AccountPool> pool;
    model::FormFields postFields;
    std::string boardId;
    std::string title;
    std::string content;

protected:
    void prepare() override;
    bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    // The forum's success markers, as the collect-and-post task judges its posts.
    net::PostVerdict checkPostResult() override;
    bool prepareRetry() override;
    bool beforeSubmit() override;
    bool afterPosted() override;
    void afterFailed() override;

private:
    bool preparePost();
    store::Database& database();

    std::unique_ptr<FormTarget> m_target;
    std::unique_ptr<store::Database> m_database;
    int m_tries = 0;
    int m_waitSeconds = 0;
    PostTries::Try attempt() const;

    PostTries m_log { [this]() -> store::Database& { return database(); } };
};

struct PostResult
{
    bool posted = false;
    std::string message; // the forum's words, or why nothing was posted
};

// Posts an article and waits for the posting task. Status texts reach onStatus (on the posting
// thread).
PostResult postArticle(const model::Accounts& accounts, const model::Forum& forum, const model::FormFields& fields,
                       const std::string& content, const std::string& title, const std::string& boardId,
                       const std::function<void(const std::string& status)>& onStatus = {});

} // namespace gw::forum
