#pragma once

#include "HttpTask.h"

#include <atomic>
#include <functional>

namespace gw::net {

// Posts an article that is already prepared, without fetching a source page.
class THttpPostOnly : public THTTPtask
{
public:
    THttpPostOnly();

    std::vector<std::string> PostLines;
    std::string PostURL;
    std::string PostCookies;
    std::string PostContentType;
    bool CollectOnly = false;
    bool PostOK = false;
    std::atomic<bool> Busy{false};

    std::function<void(bool ok, const std::string& body, int slot)> OnDone;
    std::function<void(const std::string& headers, const std::string& cookies, const std::string& body)> OnResponse;

protected:
    void DoRequests() override;

    virtual void Prepare() = 0;
    virtual bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) = 0;
    virtual bool CheckPostResult() = 0;

private:
    void finish();
};

} // namespace gw::net
