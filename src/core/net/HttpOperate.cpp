#include "HttpOperate.h"

#include "UrlEncoding.h"
#include "core/text/LineList.h"

namespace gw::net {

PlainRequest::PlainRequest()
{
    requestTimeout = std::chrono::milliseconds(90000);
}

void PlainRequest::DoRequests()
{
    Busy = true;
    if (!RequestURL.empty()) {
        std::string pairs;
        for (std::size_t i = 0; i < Params.size(); ++i) {
            if (i > 0)
                pairs += "&";
            pairs += std::string(Params.nameAt(i)) + "=";
            pairs += UsePost ? std::string(Params.valueAt(i)) : UrlEncode(Params.valueAt(i));
        }
        if (UsePost) {
            SentURL = RequestURL;
            HttpPost(RequestURL, { pairs }, "application/x-www-form-urlencoded");
        } else {
            SentURL = RequestURL + "?" + pairs;
            HttpGet(SentURL);
        }
        RequestOK = Ending == HttpEnding::Answered && ResultCode < 400;
    }
    Busy = false;
    Succeeded = true;
}

bool RunRequestAndWait(bool usePost, const std::string& url, text::NameValueList& params)
{
    PlainRequest task;
    task.RequestURL = url;
    task.UsePost = usePost;
    task.Params = params;
    task.Start();
    task.Join();
    params = text::NameValueList::fromText(task.ResponseText);
    return task.RequestOK;
}

} // namespace gw::net
