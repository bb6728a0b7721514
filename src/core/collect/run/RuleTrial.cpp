/*
 * Takes one article through fetch and extraction with an ArticleJob and returns the outcome
 * instead of posting it. The constructor gathers rule, items and optional forum into one
 * RunConfiguration, which each run() hands to its job along with the session. With a forum, run()
 * goes on to lease an account, read the post page and fill in the article's fields. stop() reaches
 * a run through two shared members: a flag that is polled and the session, which is aborted.
 */
#include "RuleTrial.h"

#include "RenderedPages.h"

#include "core/forum/PostAssembly.h"
#include "core/forum/RequestLimits.h"
#include "core/store/Database.h"

namespace gw::collect {

RuleTrial::RuleTrial(model::Rule rule, model::ProcessingItems items, std::optional<TrialForum> forum)
    : m_withForum(forum.has_value())
    , m_session(forum::requestLimits())
{
    m_run.rule = std::move(rule);
    m_run.items = std::move(items);
    m_run.limits = m_session.limits();
    if (forum) {
        m_run.forum = std::move(forum->forum);
        m_run.postFields = std::move(forum->postFields);
        m_accounts = std::move(forum->accounts);
        // Built after the moves and from the members, since the parameter's own forum and accounts
        // have been emptied by then.
        m_run.accounts = std::make_shared<forum::AccountPool>(m_run.forum, m_accounts);
    }
}

RuleTrial::~RuleTrial() = default;

void RuleTrial::stop()
{
    // The flag is set before the abort, so code that the abort wakes up already sees the trial as
    // stopped. The flag is not reset by run(), so a stopped trial stays stopped.
    m_stopped = true;
    m_session.abort();
}

TrialResult RuleTrial::run(const ArticleInput& article, const std::function<void(const ArticleProgress&)>& progress)
{
    if (m_run.rule.rendersArticles() && !m_run.browser) {
        // Started on the first test that needs it and kept for the next.
        try {
            m_run.browser = browserFor(m_run.rule);
        } catch (const net::BrowserError& error) {
            TrialResult result;
            result.failure = ArticleReport { ArticleEnd::RenderFailed, error.what() };
            return result;
        }
    }
    store::Database db;
    const auto stopped = [this] { return m_stopped.load(); };
    ArticleJob job(m_run, m_session, db, { progress, stopped });
    // The title replacements are left out: the test shows the title as extracted.
    ArticleJob::Extracted extracted = job.fetchAndExtract(article, false, m_withForum);
    TrialResult result;
    result.failure = extracted.failure;
    // Fixed here, before the forum steps: a later failure concerns the post fields alone, so a
    // result can carry both a failure and a usable article.
    result.fetched = !extracted.failure;
    result.page = std::move(extracted.page);
    result.cookies = std::move(extracted.cookies);
    result.article = std::move(extracted.article);
    if (!result.fetched || !m_withForum)
        return result;

    // The fields as a post would fill them: the post page read as one of the accounts.
    model::FormFields fields = m_run.postFields;
    // A working copy, as fields is: what the post page adds goes into these, and the configuration
    // stays as it was for the next run().
    model::Forum forum = m_run.forum;
    // With the plugin no post page is read and no account is leased; the configured fields go
    // straight to the filling below.
    if (!forum.usesPlugin) {
        forum::FormTarget target(forum, m_run.postFields, m_run.accounts, db);
        std::string reason;
        const auto account = m_run.accounts->acquire(db, stopped, {}, reason);
        if (!account) {
            result.failure = ArticleReport { ArticleEnd::PostPageFailed, reason };
            return result;
        }
        model::Account leased = *account;
        std::string postPageUrl;
        forum::Preparation failure;
        const auto filled = target.fillPostForm(std::to_string(m_run.rule.boardId), leased, postPageUrl, failure);
        // Released before the result is checked, so the account goes back to the pool whether or
        // not the form could be filled.
        m_run.accounts->release(leased.userName, forum::AccountPool::Outcome::Other);
        if (!filled) {
            result.failure = ArticleReport { ArticleEnd::PostPageFailed, failure.reason };
            return result;
        }
        fields = *filled;
        forum = target.forum();
    }
    // A value in quotedFields replaces the one from the configuration or the post page; a field
    // without an entry keeps its own. This has to come before fillArticleFields(), which then
    // works on the final values.
    for (auto& field : fields) {
        if (const auto quoted = result.article.quotedFields.find(field.name);
            quoted != result.article.quotedFields.end())
            field.value = quoted->second;
    }
    forum::fillArticleFields(forum, fields, result.article.title, result.article.body);
    result.postFields = std::move(fields);
    return result;
}

} // namespace gw::collect
