#pragma once

#include "HttpTask.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace gw::net {

// How a forum took a submission.
enum class PostVerdict {
    Posted,
    Refused,
    TooFast, // refused for posting too soon: another try may follow later
    NotSent, // nothing reached the forum: safe to try again
    Unknown, // sent, but no answer said how it went: the forum may have the post
};

// The submission step the posting tasks share: the prepared body goes to PostURL, redirects
// to the same site are followed, the subclass judges the final answer, a "too fast" refusal may
// be tried again, and a judged success is recorded before it is reported. A submission that was
// sent but never answered in a way that can be judged (a timeout, a dropped connection, a
// server error) is Unknown, never a failure: sending it again could post the article twice.
class SubmitTask : public HttpTask
{
public:
    std::vector<std::string> PostLines;
    std::string PostURL;
    std::string PostCookies;
    std::string PostContentType;
    bool CollectOnly = false;
    bool PostOK = false;
    // Why the last submission failed, in the forum's words when it gave any.
    std::string PostMessage;

    std::function<void(bool ok, const std::string& body, int slot)> OnDone;
    std::function<void(const std::string& headers, const std::string& cookies, const std::string& body)> OnResponse;

protected:
    // Judges the final answer (ResponseText, FinalURL, Redirected); sets PostMessage on refusal.
    virtual PostVerdict CheckPostResult() = 0;
    // Readies another try after a "too fast" refusal (PostLines, PostURL, PostCookies); false
    // when there is none.
    virtual bool PrepareRetry() { return false; }
    // Called just before each try goes out (an intent is written here); false keeps it back,
    // with PostMessage saying why.
    virtual bool BeforeSubmit() { return true; }
    // Records a judged success; false when it could not be recorded.
    virtual bool AfterPosted() { return true; }
    // A submission that did not succeed (Verdict says how), after its status was reported.
    virtual void AfterFailed() { }

    // Submits and reports; true when the post was judged a success.
    bool Submit();

    // A failure before anything was submitted: status "提交失败(…)：reason".
    void ReportNotSubmitted(const std::string& kind, const std::string& reason);

    // How the last submission went.
    PostVerdict Verdict = PostVerdict::NotSent;
    // What the success status adds in brackets ("" for nothing): how the post differs from the article.
    std::string PostedNote;

private:
    // The verdict on a submission's own answer before any judging of its text: Refused for a
    // client error, Unknown when it may have reached the forum, empty when it is to be judged.
    std::optional<PostVerdict> verdictOfDelivery();
    void reportFailure();

    bool m_reported = false;
};

// "text" followed by "：" and the detail, when there is one.
std::string WithDetail(const std::string& text, const std::string& detail);

// A status saying the forum took the post and it was recorded ("提交完成", with a note or not).
bool IsPostedStatus(std::string_view status);

// Characters the forum's charset lacks, as the success status notes them ("" for none).
std::string ReplacedCharactersNote(std::size_t replaced);

} // namespace gw::net
