#include "PlainRequest.h"

#include "UrlEncoding.h"
#include "core/text/LineList.h"

namespace gw::net {

PlainRequest::PlainRequest()
{
    requestTimeout = std::chrono::milliseconds(90000);
}

void PlainRequest::doRequests()
{
    busy = true;
    if (!requestUrl.empty()) {
        std::string pairs;
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (i > 0)
                pairs += "&";
            pairs += std::string(params.nameAt(i)) + "=";
            pairs += usePost ? std::string(params.valueAt(i)) : urlEncode(params.valueAt(i));
        }
        if (usePost) {
            sentUrl = requestUrl;
            httpPost(requestUrl, { pairs }, "application/x-www-form-urlencoded");
        } else {
            sentUrl = requestUrl + "?" + pairs;
            httpGet(sentUrl);
        }
        requestOk = ending == HttpEnding::Answered && resultCode < 400;
    }
    busy = false;
    succeeded = true;
}

bool runRequestAndWait(bool usePost, const std::string& url, text::NameValueList& params)
{
    PlainRequest task;
    task.requestUrl = url;
    task.usePost = usePost;
    task.params = params;
    task.start();
    task.join();
    params = text::NameValueList::fromText(task.responseText);
    return task.requestOk;
}

} // namespace gw::net
