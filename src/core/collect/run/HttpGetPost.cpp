#include "HttpGetPost.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/store/DM_history.h"
#include "core/store/StoreError.h"
#include "core/store/TaskSettings.h"
#include "core/text/RegexError.h"

#include <thread>

namespace gw::collect {

THttpGetPost::THttpGetPost()
{
    store::ApplyTaskSettings(*this);
}

THttpGetPost::~THttpGetPost() = default;

store::TDM_history& THttpGetPost::History()
{
    if (!m_history)
        m_history = std::make_unique<store::TDM_history>();
    return *m_history;
}

void THttpGetPost::DoRequests()
{
    try {
        Prepare();
        // A post the log saw go through counts even when its history row could not be written.
        if (SkipsKnownArticles() && (History().HistoryExists(PageURL) || History().PostedBefore(PageURL))) {
            SetStatus("数据已存在...");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            Succeeded = true;
            if (OnDone)
                OnDone(true, ResponseBody, SlotIndex);
            return;
        }
        FetchAndPost();
    } catch (const store::StoreError& e) {
        failed(e.what());
    } catch (const ScriptError& e) {
        failed(e.what());
    } catch (const text::RegexError& e) {
        failed(e.what());
    }
}

// An article that a documented error stopped: said so in its row, and not collected.
void THttpGetPost::failed(const std::string& reason)
{
    Succeeded = true;
    SetStatus(net::WithDetail("提交失败(处理)", reason));
    if (OnDone)
        OnDone(false, ResponseBody, SlotIndex);
}

void THttpGetPost::FetchAndPost()
{
    if (!FetchCookies.empty())
        Cookies = FetchCookies;
    Referer = PageURL;
    SetStatus("下载中...");
    ActiveProxy = FetchProxy;
    ApplySettings();
    HttpGet(PageURL);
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

} // namespace gw::collect
