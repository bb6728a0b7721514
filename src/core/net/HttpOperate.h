#pragma once

#include "HttpTask.h"
#include "core/text/NameValueList.h"

#include <atomic>

namespace gw::net {

// One plain request: a GET with a query built from Params, or a url-encoded form POST.
class PlainRequest final : public HttpTask
{
public:
    PlainRequest();

    std::string RequestURL;
    bool UsePost = false;
    text::NameValueList Params;
    std::atomic<bool> Busy { true };
    bool RequestOK = false;
    std::string SentURL; // the address actually requested

protected:
    void DoRequests() override;
};

// Runs one PlainRequest and waits for it; the parameter list receives the answer's lines.
// For short requests such as the version query.
bool RunRequestAndWait(bool usePost, const std::string& url, text::NameValueList& params);

} // namespace gw::net
