#pragma once

#include "HttpTask.h"
#include "core/text/TokenList.h"

#include <functional>
#include <memory>

namespace gw::store {
class TDM_history;
}

namespace gw::net {

// Fetches one article page, lets the subclass turn it into a form submission, posts it and
// judges the answer. The collect-and-post task and the rule test derive from it.
class THttpGetPost : public THTTPtask
{
public:
    THttpGetPost();
    ~THttpGetPost() override;

    std::string FetchCookies;
    std::string PageURL;
    std::string ListTitle;
    std::vector<std::string> PostLines;
    std::string PostURL;
    std::string PostCookies;
    std::string PostContentType;
    bool UseListTitle = false;
    bool CollectOnly = false;
    text::TokenList Tokens;
    bool PostOK = false;

    std::function<void(bool ok, const std::string& body, int slot)> OnDone;
    std::function<void(const std::string& headers, const std::string& cookies, const std::string& body)> OnResponse;

protected:
    void DoRequests() override;

    virtual void Prepare() = 0;
    // Turns the fetched page into a form submission; false stops the task.
    virtual bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) = 0;
    virtual bool CheckPostResult() = 0;
    // Called only after CheckPostResult said yes.
    virtual void AfterPosted() = 0;

    store::TDM_history& History();

private:
    void FetchAndPost();

    std::unique_ptr<store::TDM_history> m_history;
};

} // namespace gw::net
