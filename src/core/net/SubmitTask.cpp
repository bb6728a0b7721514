#include "SubmitTask.h"

namespace gw::net {

std::string withDetail(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + "：" + detail;
}

bool isPostedStatus(std::string_view status)
{
    return status == "提交完成" || status.starts_with("提交完成（");
}

std::string replacedCharactersNote(std::size_t replaced)
{
    return replaced == 0 ? std::string() : std::to_string(replaced) + " 个字符论坛的字符集里没有，已改写";
}

void SubmitTask::reportNotSubmitted(const std::string& kind, const std::string& reason)
{
    postOk = false;
    postMessage = reason;
    m_verdict = PostVerdict::NotSent;
    m_reported = true;
    setStatus(withDetail("提交失败(" + kind + ")", reason));
    afterFailed();
}

std::optional<PostVerdict> SubmitTask::verdictOfDelivery()
{
    switch (ending) {
    case HttpEnding::NotSent:
        postMessage = m_client->error;
        return PostVerdict::NotSent;
    case HttpEnding::TimedOut:
        postMessage = "已发出，等待回答超时";
        return PostVerdict::Unknown;
    case HttpEnding::Cut:
        postMessage = "已发出，回答中断"
            + (resultCode > 0 ? "（HTTP " + std::to_string(resultCode) + "）" : "：" + m_client->error);
        return PostVerdict::Unknown;
    case HttpEnding::Answered:
        break;
    }
    // A server error or a request timeout may come after the forum saved the post.
    if (resultCode >= 500 || resultCode == 408) {
        postMessage = "已发出，论坛回答 HTTP " + std::to_string(resultCode);
        return PostVerdict::Unknown;
    }
    if (resultCode > 400) {
        postMessage = "HTTP " + std::to_string(resultCode);
        return PostVerdict::Refused;
    }
    return std::nullopt;
}

void SubmitTask::reportFailure()
{
    postOk = false;
    switch (m_verdict) {
    case PostVerdict::NotSent:
        setStatus(withDetail("提交失败(NET)", postMessage));
        break;
    case PostVerdict::Unknown:
        setStatus(withDetail("提交失败(未决)", postMessage));
        break;
    default:
        // A client error's status is in the kind already.
        if (ending == HttpEnding::Answered && resultCode > 400)
            setStatus("提交失败(NET" + std::to_string(resultCode) + ")");
        else
            setStatus(withDetail("提交失败(检测)", postMessage));
        break;
    }
    afterFailed();
}

bool SubmitTask::submit()
{
    for (;;) {
        if (!postCookies.empty())
            cookies = postCookies;
        activeProxy = postProxy;
        resetClient();
        postMessage.clear();
        if (!beforeSubmit()) {
            reportNotSubmitted("记录", postMessage);
            return false;
        }
        setStatus("提交数据...");
        httpPost(postUrl, postLines, postContentType);
        if (const auto delivered = verdictOfDelivery()) {
            m_verdict = *delivered;
            reportFailure();
            return false;
        }
        followRedirects(postUrl);
        m_verdict = checkPostResult();
        // The post was taken on to another page that never came: nothing to judge it by.
        if (m_verdict != PostVerdict::Posted && ending != HttpEnding::Answered) {
            m_verdict = PostVerdict::Unknown;
            postMessage = "已发出，转到的页面没有回答：" + finalUrl;
        }
        if (m_verdict == PostVerdict::TooFast && !terminated()) {
            setStatus(withDetail("发帖过快，稍后重试", postMessage));
            m_reported = false;
            if (prepareRetry())
                continue;
            if (m_reported)
                return false;
        }
        postOk = m_verdict == PostVerdict::Posted;
        if (!postOk) {
            reportFailure();
            if (onDone)
                onDone(true, responseBody, slotIndex);
            return false;
        }
        // Recorded before it is reported: a post the history does not hold would be posted again.
        const bool recorded = afterPosted();
        setStatus(!recorded                  ? withDetail("提交完成，记录失败", postMessage)
                      : m_postedNote.empty() ? std::string("提交完成")
                                             : "提交完成（" + m_postedNote + "）");
        if (onDone)
            onDone(true, responseBody, slotIndex);
        return true;
    }
}

} // namespace gw::net
