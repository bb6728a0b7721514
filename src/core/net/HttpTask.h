#pragma once

#include "HttpClient.h"
#include "ThreadTask.h"
#include "core/model/Proxy.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gw::net {

// A task that talks HTTP: it owns one client while it runs, keeps the cookie jar, referer and
// proxy for the next request, decodes compressed answers and remembers the last response.
class HttpTask : public StatusTask
{
public:
    void Run() override;
    // Aborts the client's transfer at once; later requests of this run fail.
    void Cancel() override;

    std::string cookies; // name=value lines
    std::string Referer;
    std::string ResponseHeaders;
    std::string ResponseText;
    std::string ResponseBody;
    bool DebugLog = false; // the last answers go to DebugFolder as PostLog.htm and DownLog.htm
    std::filesystem::path DebugFolder;
    int postDelay = 0;
    model::Proxy ActiveProxy;
    model::Proxy FetchProxy;
    model::Proxy PostProxy;
    // How long a request may stay silent; the other requests of the suite use 90 s.
    std::chrono::milliseconds requestTimeout { 15000 };
    std::size_t MaxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    HttpEnding Ending = HttpEnding::NotSent; // how the last request ended
    int ResultCode = 0; // the last answer's status, 0 when none came
    // Where the last answer came from once redirects were followed, and whether there were any.
    std::string FinalURL;
    bool Redirected = false;

protected:
    virtual void DoRequests() = 0;

    void CreateClient();
    void FreeClient();
    void ApplySettings();
    void ResetClient();
    void SendRequest(const std::string& method, const std::string& url, const std::string& contentType,
                     const std::vector<std::string>* bodyLines);
    void HttpGet(const std::string& url);
    void HttpPost(const std::string& url, const std::vector<std::string>& bodyLines, const std::string& contentType);
    // After a request to url: follows its redirects to the same site (GET, the task's jar); the
    // response fields then hold the final answer.
    void FollowRedirects(const std::string& url);

    std::unique_ptr<HttpClient> m_client;

private:
    std::mutex m_clientMutex;
    bool m_cancelled = false;
};

} // namespace gw::net
