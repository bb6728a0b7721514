#pragma once

#include "CookieJar.h"
#include "HttpClient.h"
#include "core/model/Proxy.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw::net {

// What the requests of a session may take: how long a server may stay silent, how large an
// answer may grow, and whether the last answers are kept for debugging (PostLog.htm and
// DownLog.htm in debugFolder).
struct RequestLimits
{
    std::chrono::milliseconds timeout { 15000 };
    std::size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    bool debugLog = false;
    std::filesystem::path debugFolder;
};

// One answer, once compressed bodies are decoded and, where asked, redirects followed.
struct HttpResponse
{
    HttpEnding ending = HttpEnding::NotSent;
    int status = 0; // the status the server sent, 0 when none came
    std::string headers; // CR LF lines
    std::string body;
    std::string url; // where the answer came from
    bool redirected = false; // the first answer sent the request elsewhere
    std::string error; // why no whole answer came

    bool answered() const { return ending == HttpEnding::Answered; }
};

// A request as an API takes it: any method, with headers of its own besides the session's.
struct HttpRequest
{
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType;
    std::vector<std::string> headers; // "Name: value"
    model::Proxy proxy;
};

// A conversation with sites and forums as one worker holds it: its cookie jar and referer carry
// from request to request, its client's connections stay open for the next. abort() may be
// called from any thread: the request under way and every later one end at once until reset().
class HttpSession final
{
public:
    explicit HttpSession(RequestLimits limits = {});
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    HttpResponse get(const std::string& url, const model::Proxy& proxy = {});
    // The body lines are sent joined by CR LF.
    HttpResponse post(const std::string& url, const std::vector<std::string>& bodyLines, const std::string& contentType,
                      const model::Proxy& proxy = {}, const std::vector<std::string>& headers = {});
    HttpResponse request(const HttpRequest& request);
    // Follows the redirects of an answer to a request to `from` while they stay on its site, by
    // GET with the session's jar; the final answer.
    HttpResponse followRedirects(HttpResponse answer, const std::string& from);

    void setCookies(const std::string& lines) { m_cookies = CookieJar::fromText(lines); }
    std::string cookies() const { return m_cookies.text(); }
    std::string referer;
    const RequestLimits& limits() const { return m_limits; }

    void abort();
    void reset();
    bool aborted() const;

private:
    HttpResponse send(const std::string& method, const std::string& url, std::string body,
                      const std::string& contentType, const model::Proxy& proxy,
                      const std::vector<std::string>& headers = {});
    HttpClient& client();

    RequestLimits m_limits;
    CookieJar m_cookies;
    mutable std::mutex m_mutex; // guards m_client and m_aborted against abort() from elsewhere
    std::unique_ptr<HttpClient> m_client;
    bool m_aborted = false;
};

} // namespace gw::net
