#pragma once

#include "ArticleJob.h"

#include <atomic>
#include <functional>
#include <optional>

namespace gw::collect {

// The forum a trial fills the post fields of.
struct TrialForum
{
    model::Forum forum;
    model::Accounts accounts;
    model::FormFields postFields;
};

struct TrialResult
{
    // Why the article could not be shown (the page did not come), or why the post fields could not
    // be filled.
    std::optional<ArticleReport> failure;
    bool fetched = false; // the page came: article holds what the rule made of it
    store::SamplePage page; // as the site sent it
    std::string cookies; // the jar after the page came
    ExtractedArticle article;
    model::FormFields postFields; // as they would be submitted (with a forum)
};

// An article taken the way a run takes it, shown instead of posted: the rule editor's and the
// rule test window's test, `gw test` and `gw extract`. Nothing is posted or recorded. run() goes on
// a worker thread; stop() may come from any thread.
class RuleTrial final
{
public:
    RuleTrial(model::Rule rule, model::ProcessingItems items, std::optional<TrialForum> forum = std::nullopt);
    ~RuleTrial();

    TrialResult run(const ArticleInput& article, const std::function<void(const ArticleProgress&)>& progress = {});
    void stop();

private:
    RunConfiguration m_run;
    model::Accounts m_accounts;
    bool m_withForum;
    net::HttpSession m_session;
    std::atomic<bool> m_stopped { false };
};

} // namespace gw::collect
