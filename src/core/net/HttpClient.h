#pragma once

#include "CookieJar.h"
#include "core/model/Proxy.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace gw::net {

// How a request ended. Whether the server may have acted on a request that got no whole answer
// matters to posting: a form that reached the forum must not be sent again blindly.
enum class HttpEnding {
    Answered, // a whole answer came (any status)
    NotSent, // nothing reached the server: no connection, or stopped before sending
    TimedOut, // sent, then the server stayed silent
    Cut, // sent, then the answer broke off (the connection dropped, the transfer was stopped)
};

// One HTTP client on libcurl (one easy handle), as a task holds it while it runs. We keep the
// cookie jar ourselves and never follow redirects. Abort() may be called from any thread and
// ends the transfer at once.
class HttpClient final
{
public:
    static constexpr const char* kDefaultUserAgent
        = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon; Mozilla/4.0 (compatible; MSIE 6.0; "
          "Windows NT 5.1; SV1) ; .NET CLR 1.1.4322)";
    static constexpr const char* kDefaultAccept = "text/html, */*";
    static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024 * 1024;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Request.
    std::vector<std::string> Headers; // "Name: value" lines, sent in order
    CookieJar cookies;
    std::string Body;
    std::string ContentType;
    std::string userAgent = kDefaultUserAgent;
    std::chrono::milliseconds Timeout { 15000 };
    model::Proxy Proxy;
    std::int64_t RangeStart = 0; // both 1 or more request a byte range
    std::int64_t RangeEnd = 0;
    std::size_t MaxBodyBytes = kDefaultMaxBodyBytes;
    std::string CAFile; // a PEM bundle of certificate authorities to trust instead of the system bundle
    bool StopAfterHeaders = false; // a probe: the headers are all that is wanted...
    std::size_t PeekBytes = 0; // ...and this much of the body, when set
    // What libcurl says about the connection, line by line ("Connected to ...").
    std::function<void(const std::string& line)> OnLog;
    // When set, body bytes go here instead of ResponseBody; returning false ends the transfer.
    std::function<bool(std::string_view chunk)> BodySink;
    // Called as bytes arrive: expected total (-1 unknown), bytes of body received.
    std::function<void(std::int64_t total, std::int64_t received)> OnProgress;

    // Connections stay open for later requests to the same server, whichever client makes them;
    // this closes those not in use (a server about to stop need not wait for them).
    static void CloseIdleConnections();

    // Performs the request; true when a whole answer came (any status). What a callback
    // (BodySink, OnProgress, OnLog) throws ends the transfer and is thrown from here.
    bool Perform(const std::string& method, const std::string& url);
    void Abort();

    // Response.
    HttpEnding Ending = HttpEnding::NotSent;
    // The status the server sent, also when the rest of its answer did not come; 0 when none.
    int ResultCode = 0;
    std::vector<std::string> ResponseHeaders;
    std::string ResponseBody;
    std::string Error;
    bool BodyTooLarge = false;

    std::string responseHeader(std::string_view name) const;
    // The status of the answer being received, 0 before its status line.
    int CurrentStatus() const { return m_status; }

private:
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t sent);
    static int onDebug(void* handle, int type, char* data, std::size_t size, void* self);
    template <typename Step>
    static auto guarded(HttpClient& client, Step step, decltype(step()) onError) noexcept -> decltype(step());
    std::size_t header(const char* data, std::size_t bytes);
    std::size_t body(const char* data, std::size_t bytes);

    void* m_easy = nullptr;
    void* m_multi = nullptr;
    std::atomic<bool> m_aborted { false };
    std::int64_t m_received = 0;
    std::int64_t m_moved = 0; // bytes sent and received so far
    std::chrono::steady_clock::time_point m_lastActivity;
    bool m_silent = false; // the server stayed silent past Timeout
    int m_status = 0;
    bool m_sinkStopped = false;
    std::exception_ptr m_callbackError;
};

} // namespace gw::net
