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
// cookie jar ourselves and never follow redirects. abort() may be called from any thread and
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
    std::vector<std::string> headers; // "Name: value" lines, sent in order
    CookieJar cookies;
    std::string body;
    std::string contentType;
    std::string userAgent = kDefaultUserAgent;
    std::chrono::milliseconds timeout { 15000 };
    model::Proxy proxy;
    std::int64_t rangeStart = 0; // both 1 or more request a byte range
    std::int64_t rangeEnd = 0;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    std::string caFile; // a PEM bundle of certificate authorities to trust instead of the system bundle
    bool stopAfterHeaders = false; // a probe: the headers are all that is wanted...
    std::size_t peekBytes = 0; // ...and this much of the body, when set
    // What libcurl says about the connection, line by line ("Connected to ...").
    std::function<void(const std::string& line)> onLog;
    // When set, body bytes go here instead of responseBody; returning false ends the transfer.
    std::function<bool(std::string_view chunk)> bodySink;
    // Called as bytes arrive: expected total (-1 unknown), bytes of body received.
    std::function<void(std::int64_t total, std::int64_t received)> onProgress;

    // Connections stay open for later requests to the same server, whichever client makes them;
    // this closes those not in use (a server about to stop need not wait for them).
    static void closeIdleConnections();

    // Performs the request; true when a whole answer came (any status). What a callback
    // (bodySink, onProgress, onLog) throws ends the transfer and is thrown from here.
    bool perform(const std::string& method, const std::string& url);
    void abort();

    // Response.
    HttpEnding ending = HttpEnding::NotSent;
    // The status the server sent, also when the rest of its answer did not come; 0 when none.
    int resultCode = 0;
    std::vector<std::string> responseHeaders;
    std::string responseBody;
    std::string error;
    bool bodyTooLarge = false;

    std::string responseHeader(std::string_view name) const;
    // The status of the answer being received, 0 before its status line.
    int currentStatus() const { return m_status; }

private:
    static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t bodyCallback(char* data, std::size_t size, std::size_t count, void* self);
    static int progressCallback(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t sent);
    static int onDebug(void* handle, int type, char* data, std::size_t size, void* self);
    template <typename Step>
    static auto guarded(HttpClient& client, Step step, decltype(step()) onError) noexcept -> decltype(step());
    std::size_t header(const char* data, std::size_t bytes);
    std::size_t receiveBody(const char* data, std::size_t bytes);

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
