/*
 * Submits a form built without a page fetch: the subclass prepares it, Submit sends it unless
 * CollectOnly is set, and finish reports the response.
 */
#include "HttpPostOnly.h"

namespace gw::net {

THttpPostOnly::THttpPostOnly() = default;

void THttpPostOnly::finish()
{
    Succeeded = true;
    // Cleared before the callback, so a handler already sees the task as idle.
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
    } guard { Busy };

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
    Submit();
    finish();
}

} // namespace gw::net
