/*
 * Turns one source page into a form submission. DoRequests lets the subclass prepare, ends early
 * when the history already knows PageURL, and otherwise calls FetchAndPost, which fetches the
 * page, has BuildPostData fill the form and submits it. With CollectOnly set, the form is built
 * but not sent.
 */
#include "HttpGetPost.h"

#include "core/store/DM_history.h"

#include <thread>

namespace gw::net {

THttpGetPost::THttpGetPost()
{
    ReadTaskSettings();
}

THttpGetPost::~THttpGetPost() = default;

store::TDM_history& THttpGetPost::History()
{
    // Created on first use, then kept for the life of the task.
    if (!m_history)
        m_history = std::make_unique<store::TDM_history>();
    return *m_history;
}

void THttpGetPost::DoRequests()
{
    try {
        Prepare();
        // A post the log saw go through counts even when its history row could not be written.
        if (History().HistoryExists(PageURL) || History().PostedBefore(PageURL)) {
            SetStatus("数据已存在...");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Succeeded = true;
            if (OnDone)
                OnDone(true, ResponseBody, SlotIndex);
            return;
        }
        try {
            FetchAndPost();
        } catch (...) {
            Succeeded = true;
            if (OnResponse)
                OnResponse(ResponseHeaders, Cookies, ResponseBody);
        }
    } catch (...) {
        Succeeded = true;
        if (OnDone)
            OnDone(false, ResponseBody, SlotIndex);
    }
}

void THttpGetPost::FetchAndPost()
{
    if (!FetchCookies.empty())
        Cookies = FetchCookies;
    Referer = PageURL;
    SetStatus("下载中...");
    // ApplySettings copies proxy and cookies into the client, so both must be chosen before it
    // runs.
    ActiveProxy = FetchProxy;
    ApplySettings();
    HttpGet(PageURL);
    // Redirects are not followed here, so a 302 counts as a failed download, just like the 500
    // that stands for no answer.
    if (ResultCode > 203) {
        SetStatus("下载错误(NET)");
        Succeeded = true;
        return;
    }
    SetStatus("下载完毕");
    if (OnResponse)
        OnResponse(ResponseHeaders, Cookies, ResponseBody);
    Tokens.setValue("{CurrentURL}", PageURL);

    if (!BuildPostData(PostLines, PostContentType, ResponseText))
        return;
    if (!PostCookies.empty())
        Cookies = PostCookies;
    ActiveProxy = PostProxy;
    if (CollectOnly) {
        Succeeded = true;
        if (OnResponse)
            OnResponse(ResponseHeaders, Cookies, ResponseBody);
        return;
    }
    Submit();
    Succeeded = true;
}

} // namespace gw::net
