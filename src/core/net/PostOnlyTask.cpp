#include "PostOnlyTask.h"

namespace gw::net {

PostOnlyTask::PostOnlyTask() = default;

void PostOnlyTask::finish()
{
    succeeded = true;
    busy = false;
    if (onResponse)
        onResponse(responseHeaders, cookies, responseBody);
}

void PostOnlyTask::doRequests()
{
    busy = true;
    // Busy goes false on every way out, an exception included.
    struct BusyGuard
    {
        std::atomic<bool>& busy;
        ~BusyGuard() { busy = false; }
    } guard { busy };

    prepare();
    if (!buildPostData(postLines, postContentType, responseText))
        return;
    if (!postCookies.empty())
        cookies = postCookies;
    activeProxy = postProxy;
    if (collectOnly) {
        finish();
        return;
    }
    submit();
    finish();
}

} // namespace gw::net
