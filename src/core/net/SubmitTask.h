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

// The submission step the posting tasks share: the prepared body goes to postUrl, redirects
// to the same site are followed, the subclass judges the final answer, a "too fast" refusal may
// be tried again, and a judged success is recorded before it is reported. A submission that was
// sent but never answered in a way that can be judged (a timeout, a dropped connection, a
// server error) is Unknown, never a failure: sending it again could post the article twice.
class SubmitTask : public HttpTask
{
public:
    std::vector<std::string> postLines;
    std::string postUrl;
    std::string postCookies;
    std::string postContentType;
    bool collectOnly = false;
    bool postOk = false;
    // Why the last submission failed, in the forum's words when it gave any.
    std::string postMessage;

    std::function<void(bool ok, const std::string& body, int slot)> onDone;
    std::function<void(const std::string& headers, const std::string& cookies, const std::string& body)> onResponse;

protected:
    // Judges the final answer (responseText, finalUrl, Redirected); sets postMessage on refusal.
    virtual PostVerdict checkPostResult() = 0;
    // Readies another try after a "too fast" refusal (postLines, postUrl, postCookies); false
    // when there is none.
    virtual bool prepareRetry() { return false; }
    // Called just before each try goes out (an intent is written here); false keeps it back,
    // with postMessage saying why.
    virtual bool beforeSubmit() { return true; }
    // Records a judged success; false when it could not be recorded.
    virtual bool afterPosted() { return true; }
    // A submission that did not succeed (Verdict says how), after its status was reported.
    virtual void afterFailed() { }

    // Submits and reports; true when the post was judged a success.
    bool submit();

    // A failure before anything was submitted: status "提交失败(…)：reason".
    void reportNotSubmitted(const std::string& kind, const std::string& reason);

    // How the last submission went.
    PostVerdict m_verdict = PostVerdict::NotSent;
    // What the success status adds in brackets ("" for nothing): how the post differs from the article.
    std::string m_postedNote;

private:
    // The verdict on a submission's own answer before any judging of its text: Refused for a
    // client error, Unknown when it may have reached the forum, empty when it is to be judged.
    std::optional<PostVerdict> verdictOfDelivery();
    void reportFailure();

    bool m_reported = false;
};

// "text" followed by "：" and the detail, when there is one.
std::string withDetail(const std::string& text, const std::string& detail);

// A status saying the forum took the post and it was recorded ("提交完成", with a note or not).
bool isPostedStatus(std::string_view status);

// Characters the forum's charset lacks, as the success status notes them ("" for none).
std::string replacedCharactersNote(std::size_t replaced);

} // namespace gw::net
