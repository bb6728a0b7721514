#pragma once

#include "HttpClient.h"
#include "core/model/Proxy.h"
#include "core/tasks/Task.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gw::net {

// A task that talks HTTP: it owns one client while it runs, keeps the cookie jar, referer and
// proxy for the next request, decodes compressed answers and remembers the last response.
class HttpTask : public tasks::StatusTask
{
public:
    void run() override;
    // Aborts the client's transfer at once; later requests of this run fail.
    void cancel() override;

    std::string cookies; // name=value lines
    std::string referer;
    std::string responseHeaders;
    std::string responseText;
    std::string responseBody;
    bool debugLog = false; // the last answers go to debugFolder as PostLog.htm and DownLog.htm
    std::filesystem::path debugFolder;
    int postDelay = 0;
    model::Proxy activeProxy;
    model::Proxy fetchProxy;
    model::Proxy postProxy;
    // How long a request may stay silent; the other requests of the suite use 90 s.
    std::chrono::milliseconds requestTimeout { 15000 };
    std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    HttpEnding ending = HttpEnding::NotSent; // how the last request ended
    int resultCode = 0; // the last answer's status, 0 when none came
    // Where the last answer came from once redirects were followed, and whether there were any.
    std::string finalUrl;
    bool redirected = false;

protected:
    virtual void doRequests() = 0;

    void createClient();
    void freeClient();
    void applySettings();
    void resetClient();
    void sendRequest(const std::string& method, const std::string& url, const std::string& contentType,
                     const std::vector<std::string>* bodyLines);
    void httpGet(const std::string& url);
    void httpPost(const std::string& url, const std::vector<std::string>& bodyLines, const std::string& contentType);
    // After a request to url: follows its redirects to the same site (GET, the task's jar); the
    // response fields then hold the final answer.
    void followRedirects(const std::string& url);

    std::unique_ptr<HttpClient> m_client;

private:
    std::mutex m_clientMutex;
    bool m_cancelled = false;
};

} // namespace gw::net
