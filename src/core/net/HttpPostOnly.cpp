#include "HttpPostOnly.h"

namespace gw::net {

PostOnlyTask::PostOnlyTask() = default;

void PostOnlyTask::finish()
{
    Succeeded = true;
    Busy = false;
    if (OnResponse)
        OnResponse(ResponseHeaders, cookies, ResponseBody);
}

void PostOnlyTask::DoRequests()
{
    Busy = true;
    // Busy goes false on every way out, an exception included.
    struct BusyGuard
    {
        std::atomic<bool>& busy;
        ~BusyGuard() { busy = false; }
    } guard { Busy };

    Prepare();
    if (!BuildPostData(PostLines, PostContentType, ResponseText))
        return;
    if (!PostCookies.empty())
        cookies = PostCookies;
    ActiveProxy = PostProxy;
    if (CollectOnly) {
        finish();
        return;
    }
    Submit();
    finish();
}

} // namespace gw::net
