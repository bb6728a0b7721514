#include "HttpPostOnly.h"


namespace gw::net {

THttpPostOnly::THttpPostOnly()
{
    ReadTaskSettings();
}

void THttpPostOnly::finish()
{
    Succeeded = true;
    Busy = false;
    if (OnResponse)
        OnResponse(ResponseHeaders, Cookies, ResponseBody);
}

void THttpPostOnly::DoRequests()
{
    Busy = true;
    // Busy goes false on every way out, an exception included.
    struct BusyGuard
    {
        std::atomic<bool>& busy;
        ~BusyGuard() { busy = false; }
    } guard{Busy};

    Prepare();
    if (!BuildPostData(PostLines, PostContentType, ResponseText))
        return;
    if (!PostCookies.empty())
        Cookies = PostCookies;
    ActiveProxy = PostProxy;
    if (CollectOnly) {
        finish();
        return;
    }
    ResetClient();
    SetStatus("提交数据...");
    HttpPost(PostURL, PostLines, PostContentType);
    if (ResultCode <= 400) {
        PostOK = CheckPostResult();
        SetStatus(PostOK ? "提交完成" : "提交失败(检测)");
        finish();
        if (OnDone)
            OnDone(true, ResponseBody, SlotIndex);
    } else {
        PostOK = false;
        SetStatus("提交失败(NET" + std::to_string(ResultCode) + ")");
        finish();
    }
}

} // namespace gw::net
