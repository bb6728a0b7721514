/*
 * Sends a prepared form, judges the answer and reports the outcome. Each turn of the loop in
 * Submit is one complete try with a fresh client; only a "too fast" verdict with a successful
 * PrepareRetry leads to another. The subclass hooks decide whether to send, how to judge and what
 * to record.
 */
#include "HttpSubmit.h"

namespace gw::net {

std::string WithDetail(const std::string& text, const std::string& detail)
{
    return detail.empty() ? text : text + "：" + detail;
}

void THttpSubmit::ReportNotSubmitted(const std::string& kind, const std::string& reason)
{
    PostOK = false;
    PostMessage = reason;
    m_reported = true;
    SetStatus(WithDetail("提交失败(" + kind + ")", reason));
    AfterFailed();
}

bool THttpSubmit::Submit()
{
    for (;;) {
        if (!PostCookies.empty())
            Cookies = PostCookies;
        ActiveProxy = PostProxy;
        // The new client takes its cookies and proxy from the fields set just above, so this must
        // come after them.
        ResetClient();
        PostMessage.clear();
        if (!BeforeSubmit()) {
            ReportNotSubmitted("记录", PostMessage);
            return false;
        }
        SetStatus("提交数据...");
        HttpPost(PostURL, PostLines, PostContentType);
        if (ResultCode == 500 || ResultCode > 400) {
            PostOK = false;
            // Code 500 also stands for no answer at all, so the client's own error text supplies
            // the reason.
            PostMessage = ResultCode == 500 ? m_client->Error : std::string();
            SetStatus(WithDetail("提交失败(NET" + std::to_string(ResultCode) + ")", PostMessage));
            AfterFailed();
            return false;
        }
        FollowRedirects(PostURL);
        const PostVerdict verdict = CheckPostResult();
        if (verdict == PostVerdict::TooFast && !Terminated()) {
            SetStatus(WithDetail("发帖过快，稍后重试", PostMessage));
            // Cleared so that, after PrepareRetry gives up, a true value means it has already
            // called ReportNotSubmitted and the failure must not be reported twice.
            m_reported = false;
            if (PrepareRetry())
                continue;
            if (m_reported)
                return false;
        }
        PostOK = verdict == PostVerdict::Posted;
        if (!PostOK) {
            SetStatus(WithDetail("提交失败(检测)", PostMessage));
            AfterFailed();
            if (OnDone)
                OnDone(true, ResponseBody, SlotIndex);
            return false;
        }
        // Recorded before it is reported: a post the history does not hold would be posted again.
        const bool recorded = AfterPosted();
        SetStatus(recorded ? "提交完成" : WithDetail("提交完成，记录失败", PostMessage));
        if (OnDone)
            OnDone(true, ResponseBody, SlotIndex);
        return true;
    }
}

} // namespace gw::net
