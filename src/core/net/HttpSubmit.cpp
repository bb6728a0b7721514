#include "HttpSubmit.h"

namespace gw::net {

std::string WithDetail(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + "：" + detail;
}

bool IsPostedStatus(std::string_view status)
{
    return status == "提交完成" || status.starts_with("提交完成（");
}

std::string ReplacedCharactersNote(std::size_t replaced)
{
    return replaced == 0 ? std::string() : std::to_string(replaced) + " 个字符论坛的字符集里没有，已改写";
}

void SubmitTask::ReportNotSubmitted(const std::string& kind, const std::string& reason)
{
    PostOK = false;
    PostMessage = reason;
    Verdict = PostVerdict::NotSent;
    m_reported = true;
    SetStatus(WithDetail("提交失败(" + kind + ")", reason));
    AfterFailed();
}

std::optional<PostVerdict> SubmitTask::verdictOfDelivery()
{
    switch (Ending) {
    case HttpEnding::NotSent:
        PostMessage = m_client->Error;
        return PostVerdict::NotSent;
    case HttpEnding::TimedOut:
        PostMessage = "已发出，等待回答超时";
        return PostVerdict::Unknown;
    case HttpEnding::Cut:
        PostMessage = "已发出，回答中断"
            + (ResultCode > 0 ? "（HTTP " + std::to_string(ResultCode) + "）" : "：" + m_client->Error);
        return PostVerdict::Unknown;
    case HttpEnding::Answered:
        break;
    }
    // A server error or a request timeout may come after the forum saved the post.
    if (ResultCode >= 500 || ResultCode == 408) {
        PostMessage = "已发出，论坛回答 HTTP " + std::to_string(ResultCode);
        return PostVerdict::Unknown;
    }
    if (ResultCode > 400) {
        PostMessage = "HTTP " + std::to_string(ResultCode);
        return PostVerdict::Refused;
    }
    return std::nullopt;
}

void SubmitTask::reportFailure()
{
    PostOK = false;
    switch (Verdict) {
    case PostVerdict::NotSent:
        SetStatus(WithDetail("提交失败(NET)", PostMessage));
        break;
    case PostVerdict::Unknown:
        SetStatus(WithDetail("提交失败(未决)", PostMessage));
        break;
    default:
        // A client error's status is in the kind already.
        if (Ending == HttpEnding::Answered && ResultCode > 400)
            SetStatus("提交失败(NET" + std::to_string(ResultCode) + ")");
        else
            SetStatus(WithDetail("提交失败(检测)", PostMessage));
        break;
    }
    AfterFailed();
}

bool SubmitTask::Submit()
{
    for (;;) {
        if (!PostCookies.empty())
            cookies = PostCookies;
        ActiveProxy = PostProxy;
        ResetClient();
        PostMessage.clear();
        if (!BeforeSubmit()) {
            ReportNotSubmitted("记录", PostMessage);
            return false;
        }
        SetStatus("提交数据...");
        HttpPost(PostURL, PostLines, PostContentType);
        if (const auto delivered = verdictOfDelivery()) {
            Verdict = *delivered;
            reportFailure();
            return false;
        }
        FollowRedirects(PostURL);
        Verdict = CheckPostResult();
        // The post was taken on to another page that never came: nothing to judge it by.
        if (Verdict != PostVerdict::Posted && Ending != HttpEnding::Answered) {
            Verdict = PostVerdict::Unknown;
            PostMessage = "已发出，转到的页面没有回答：" + FinalURL;
        }
        if (Verdict == PostVerdict::TooFast && !Terminated()) {
            SetStatus(WithDetail("发帖过快，稍后重试", PostMessage));
            m_reported = false;
            if (PrepareRetry())
                continue;
            if (m_reported)
                return false;
        }
        PostOK = Verdict == PostVerdict::Posted;
        if (!PostOK) {
            reportFailure();
            if (OnDone)
                OnDone(true, ResponseBody, SlotIndex);
            return false;
        }
        // Recorded before it is reported: a post the history does not hold would be posted again.
        const bool recorded = AfterPosted();
        SetStatus(!recorded                ? WithDetail("提交完成，记录失败", PostMessage)
                      : PostedNote.empty() ? std::string("提交完成")
                                           : "提交完成（" + PostedNote + "）");
        if (OnDone)
            OnDone(true, ResponseBody, SlotIndex);
        return true;
    }
}

} // namespace gw::net
