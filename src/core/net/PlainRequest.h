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

    std::string requestUrl;
    bool usePost = false;
    text::NameValueList params;
    std::atomic<bool> busy { true };
    bool requestOk = false;
    std::string sentUrl; // the address actually requested

protected:
    void doRequests() override;
};

// Runs one PlainRequest and waits for it; the parameter list receives the answer's lines.
// For short requests such as the version query.
bool runRequestAndWait(bool usePost, const std::string& url, text::NameValueList& params);

} // namespace gw::net
