#include "Publisher.h"

#include "RequestLimits.h"
#include "core/store/Database.h"
#include "core/store/StoreError.h"

#include <thread>

namespace gw::forum {

// An account leased for one try, given back with how the try went (Other, unless said).
class Publisher::Lease final
{
public:
    explicit Lease(AccountPool* pool)
        : m_pool(pool)
    {
    }
    ~Lease() { release(AccountPool::Outcome::Other); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    bool take(store::Database& db, const std::function<bool()>& stopped, const AccountPool::Say& say,
              std::string& reason)
    {
        if (!m_pool) {
            reason = "论坛没有帐号";
            return false;
        }
        auto leased = m_pool->acquire(db, stopped, say, reason);
        if (!leased)
            return false;
        account = std::move(*leased);
        m_leased = true;
        return true;
    }
    void release(AccountPool::Outcome outcome, int waitSeconds = 0)
    {
        if (!m_leased)
            return;
        m_leased = false;
        m_pool->release(account.userName, outcome, waitSeconds);
    }

    model::Account account;

private:
    AccountPool* m_pool;
    bool m_leased = false;
};

std::optional<Judgement> judgeDelivery(const net::HttpResponse& answer)
{
    switch (answer.ending) {
    case net::HttpEnding::NotSent:
        return Judgement { PostVerdict::NotSent, answer.error, 0 };
    case net::HttpEnding::TimedOut:
        return Judgement { PostVerdict::Unknown, "已发出，等待回答超时", 0 };
    case net::HttpEnding::Cut:
        return Judgement { PostVerdict::Unknown,
                           "已发出，回答中断"
                               + (answer.status > 0 ? "（HTTP " + std::to_string(answer.status) + "）"
                                                    : "：" + answer.error),
                           0 };
    case net::HttpEnding::Answered:
        break;
    }
    // A server error or a request timeout may come after the target saved the post.
    if (answer.status >= 500 || answer.status == 408)
        return Judgement { PostVerdict::Unknown, "已发出，论坛回答 HTTP " + std::to_string(answer.status), 0 };
    return std::nullopt;
}

Publisher::Publisher(Target& target, std::shared_ptr<AccountPool> pool, net::HttpSession& session, store::Database& db,
                     PublisherSetup setup)
    : m_target(target)
    , m_pool(std::move(pool))
    , m_session(session)
    , m_db(db)
    , m_setup(std::move(setup))
{
}

void Publisher::progress(PostStage stage, const std::string& detail) const
{
    if (m_setup.progress)
        m_setup.progress(stage, detail);
}

bool Publisher::stopped() const
{
    return m_setup.stopped && m_setup.stopped();
}

void Publisher::waitDelay()
{
    progress(PostStage::Delaying);
    for (int i = 0; i < m_setup.delaySeconds * 10 && !stopped(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    progress(PostStage::Preparing);
}

Publication Publisher::publish(const PostContent& content, PostTries::Try identity, const std::function<void()>& record)
{
    waitDelay();
    PostTries log([this]() -> store::Database& { return m_db; });
    log.unsettled = m_setup.unsettled;
    const auto say = [this](const std::string& text) { progress(PostStage::Account, text); };
    // Ends before anything went out: a row of the post log says why.
    const auto notSent = [&](PublishEnd end, const std::string& reason) {
        log.settleFailure(PostVerdict::NotSent, reason, identity);
        return Publication { end, reason, 0, 0 };
    };
    int tries = 0;
    for (;;) {
        Lease lease(m_target.postsAsAccount() ? m_pool.get() : nullptr);
        Preparation prepared;
        for (;;) {
            ++tries;
            std::string reason;
            if (m_target.postsAsAccount() && !lease.take(m_db, m_setup.stopped, say, reason))
                return notSent(PublishEnd::PostPageFailed, reason);
            identity.account = m_target.postsAsAccount() ? lease.account.userName : std::string();
            prepared = m_target.prepare(content, lease.account);
            if (prepared.end == PreparationEnd::Ready)
                break;
            if (prepared.end == PreparationEnd::AssemblyFailed)
                return notSent(PublishEnd::AssemblyFailed, prepared.reason);
            if (prepared.end != PreparationEnd::TooFast || tries >= kMaxTries || stopped())
                return notSent(PublishEnd::PostPageFailed, prepared.reason);
            progress(PostStage::TooFast, prepared.reason);
            lease.release(AccountPool::Outcome::TooFast, prepared.waitSeconds);
        }
        const Submission& submission = prepared.submission;
        std::string reason;
        if (!log.begin(identity, reason))
            return notSent(PublishEnd::LogFailed, reason);

        progress(PostStage::Submitting);
        m_session.setCookies(submission.cookies);
        m_session.referer = submission.referer;
        net::HttpResponse answer = m_session.post(submission.url, submission.lines, submission.contentType,
                                                  submission.proxy, submission.headers);
        Judgement judgement;
        if (const auto delivered = judgeDelivery(answer)) {
            judgement = *delivered;
        } else {
            answer = m_session.followRedirects(std::move(answer), submission.url);
            judgement = m_target.judge(answer);
            // The post was taken on to another page that never came: nothing to judge it by.
            if (judgement.verdict != PostVerdict::Posted && !answer.answered())
                judgement = { PostVerdict::Unknown, "已发出，转到的页面没有回答：" + answer.url, 0 };
        }
        if (judgement.verdict == PostVerdict::TooFast && !stopped()) {
            progress(PostStage::TooFast, judgement.message);
            log.settle(store::PostState::Refused, judgement.message);
            lease.release(AccountPool::Outcome::TooFast, judgement.waitSeconds);
            if (tries < kMaxTries)
                continue;
            return { PublishEnd::Refused, judgement.message, 0, 0 };
        }
        if (judgement.verdict == PostVerdict::Posted) {
            lease.release(AccountPool::Outcome::Posted);
            // Recorded before it is told: a post the history does not hold would be posted again.
            try {
                log.settleDone(record);
            } catch (const store::StoreError& error) {
                return { PublishEnd::PostedNotRecorded, error.what(), 0, submission.replaced };
            }
            return { PublishEnd::Posted, {}, 0, submission.replaced };
        }
        // A refusal by status alone is logged by its status.
        if (judgement.message.empty() && answer.answered() && answer.status > 400)
            judgement.message = "HTTP " + std::to_string(answer.status);
        log.settleFailure(judgement.verdict, judgement.message, identity);
        lease.release(PostTries::outcomeOf(judgement.verdict), judgement.waitSeconds);
        switch (judgement.verdict) {
        case PostVerdict::NotSent:
            return { PublishEnd::NotSent, judgement.message, 0, 0 };
        case PostVerdict::Unknown:
            return { PublishEnd::Undecided, judgement.message, 0, 0 };
        default:
            if (answer.answered() && answer.status > 400)
                return { PublishEnd::RefusedStatus, judgement.message, answer.status, 0 };
            return { PublishEnd::Refused, judgement.message, 0, 0 };
        }
    }
}

Publication postArticle(const model::Accounts& accounts, const model::Forum& forum, const model::FormFields& fields,
                        const std::string& content, const std::string& title, const std::string& boardId,
                        const std::function<void(PostStage, const std::string&)>& progress)
{
    store::Database db;
    auto pool = std::make_shared<AccountPool>(forum, accounts);
    pool->loadUse(db);
    const auto target = makeTarget(forum, fields, pool, db, [&](const std::string& text) {
        if (progress)
            progress(PostStage::Account, text);
    });
    net::HttpSession session(requestLimits());
    Publisher publisher(*target, pool, session, db, { 0, nullptr, progress, {} });
    PostContent post { title, content, boardId, {}, {}, 0, {}, {} };
    return publisher.publish(post, { 0, "", title, forum.id, boardId, "" });
}

} // namespace gw::forum
