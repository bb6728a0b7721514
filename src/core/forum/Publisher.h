#pragma once

#include "AccountPool.h"
#include "PostTries.h"
#include "Target.h"

#include <functional>
#include <memory>
#include <string>

namespace gw::store {
class Database;
}

namespace gw::forum {

// How a publication ended.
enum class PublishEnd {
    Posted,
    PostedNotRecorded, // the target took it but the record could not be written
    PostPageFailed, // no account could post, or the post page gave no form
    AssemblyFailed, // the fields made no request
    LogFailed, // the intent could not be written, so nothing went out
    NotSent, // nothing reached the target
    RefusedStatus, // the target answered with an HTTP client error
    Refused, // the target's answer says no
    Undecided, // sent, but no answer told how it went: the target may have it
};

struct Publication
{
    PublishEnd end = PublishEnd::NotSent;
    std::string message; // the target's words, or why nothing went out
    int httpStatus = 0; // of RefusedStatus
    std::size_t replaced = 0; // characters the target's charset lacks, sent changed
};

// Where a publication is on its way.
enum class PostStage {
    Delaying, // the configured pause before a post
    Preparing,
    Account, // the account pool is at work (waiting for an account, logging one in): detail says how
    Submitting,
    TooFast, // the target asked to wait; detail: its words
};

struct PublisherSetup
{
    int delaySeconds = 0; // before each article
    // The run's posts sent without a known end; none: not noted.
    std::shared_ptr<UnsettledPosts> unsettled;
    std::function<void(PostStage stage, const std::string& detail)> progress;
    std::function<bool()> stopped;
};

// Publishes articles to one target, as one worker: leases an account, lets the target prepare
// the submission, writes the intent, submits through the worker's session, takes the delivery's
// verdict or the target's judgement, tries again after a "too fast" refusal (at most five tries
// of an article), settles the post log and records a success before it says so. A submission
// that was sent but never answered in a way that can be judged is Undecided, never a failure:
// sending it again could post the article twice.
class Publisher final
{
public:
    // pool: the accounts posts go out as, when the target posts as an account.
    Publisher(Target& target, std::shared_ptr<AccountPool> pool, net::HttpSession& session, store::Database& db,
              PublisherSetup setup);

    // identity names the article in the post log (rule, address and title; the account is the
    // publisher's). record runs once the target took the post, before the end is told; a
    // StoreError it throws makes the end PostedNotRecorded.
    Publication publish(const PostContent& content, PostTries::Try identity, const std::function<void()>& record = {});

    static constexpr int kMaxTries = 5;

private:
    class Lease;

    void progress(PostStage stage, const std::string& detail = {}) const;
    bool stopped() const;
    void waitDelay();

    Target& m_target;
    std::shared_ptr<AccountPool> m_pool;
    net::HttpSession& m_session;
    store::Database& m_db;
    PublisherSetup m_setup;
};

// Posts an article at hand to a board of a forum (its post form, plugin or REST API), as one of
// the accounts: `gw post` and the collector's post page.
Publication postArticle(const model::Accounts& accounts, const model::Forum& forum, const model::FormFields& fields,
                        const std::string& content, const std::string& title, const std::string& boardId,
                        const std::function<void(PostStage stage, const std::string& detail)>& progress = {});

// The verdict on a submission's own answer before the target reads it: Unknown when it may have
// reached the target without an answer to tell, empty when the target is to judge it.
std::optional<Judgement> judgeDelivery(const net::HttpResponse& answer);

} // namespace gw::forum
