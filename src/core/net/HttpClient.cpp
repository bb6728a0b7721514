#include "HttpClient.h"

#include "Cancellation.h"
#include "IdleHandles.h"
#include "SharedConnections.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <utility>

namespace gw::net {

void HttpClient::closeIdleConnections()
{
    SharedConnections::closeIdle();
}

// The handles are borrowed from IdleHandles and given back by the destructor. Either may be null,
// which Perform reports as an error.
HttpClient::HttpClient()
{
    const auto handles = IdleHandles::take();
    m_easy = handles.easy;
    m_multi = handles.multi;
}

HttpClient::~HttpClient()
{
    IdleHandles::give({ static_cast<CURL*>(m_easy), static_cast<CURLM*>(m_multi) });
}

void HttpClient::abort()
{
    m_aborted = true;
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

std::string HttpClient::responseHeader(std::string_view name) const
{
    for (const auto& line : responseHeaders) {
        if (line.size() > name.size() && line[name.size()] == ':' && text::startsWithNoCase(line, name))
            return std::string(text::trimmed(std::string_view(line).substr(name.size() + 1)));
    }
    return {};
}

// What a callback of ours throws must not cross libcurl's C frames: it is kept, the transfer
// stops, and Perform throws it once libcurl has returned.
template <typename Step>
auto HttpClient::guarded(HttpClient& client, Step step, decltype(step()) onError) noexcept -> decltype(step())
{
    try {
        return step();
    } catch (...) {
        // Only the first exception is kept, as further callbacks may still run before the transfer
        // has ended.
        if (!client.m_callbackError)
            client.m_callbackError = std::current_exception();
        // onError is the value by which the callback tells libcurl to stop: 0 bytes taken for
        // headers and body, 1 for progress.
        return onError;
    }
}

std::size_t HttpClient::headerCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& client = *static_cast<HttpClient*>(self);
    return guarded(
        client, [&] { return client.header(data, size * count); }, std::size_t { 0 });
}

std::size_t HttpClient::header(const char* data, std::size_t bytes)
{
    const std::string_view line = text::trimmed(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
        // A new status line (after "100 Continue"): only the final answer's headers count.
        responseHeaders.clear();
        const auto space = line.find(' ');
        m_status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
    } else if (!line.empty()) {
        responseHeaders.emplace_back(line);
        if (text::startsWithNoCase(line, "Set-Cookie:"))
            cookies.applySetCookie(line.substr(11));
    }
    return bytes;
}

std::size_t HttpClient::bodyCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& client = *static_cast<HttpClient*>(self);
    return guarded(
        client, [&] { return client.receiveBody(data, size * count); }, std::size_t { 0 });
}

std::size_t HttpClient::receiveBody(const char* data, std::size_t bytes)
{
    if (m_aborted)
        return 0;
    if (stopAfterHeaders) {
        // Only a page can hold a meta refresh: a probe of a file has what it needs.
        const std::string type = text::toAsciiLower(responseHeader("Content-Type"));
        if (!type.empty() && type.find("html") == std::string::npos)
            return 0;
        const std::size_t room = peekBytes > responseBody.size() ? peekBytes - responseBody.size() : 0;
        responseBody.append(data, std::min(room, bytes));
        return responseBody.size() < peekBytes ? bytes : 0;
    }
    m_received += static_cast<std::int64_t>(bytes);
    if (bodySink) {
        if (bodySink(std::string_view(data, bytes)))
            return bytes;
        m_sinkStopped = true;
        return 0;
    }
    if (responseBody.size() + bytes > maxBodyBytes) {
        bodyTooLarge = true;
        return 0;
    }
    responseBody.append(data, bytes);
    return bytes;
}

int HttpClient::progressCallback(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t sent)
{
    auto& client = *static_cast<HttpClient*>(self);
    if (client.m_aborted || client.m_callbackError)
        return 1;
    // Silence is measured from the last byte either way: libcurl's own low-speed check averages
    // over several seconds, so a quick upload kept a silent server from timing out for long.
    const auto clock = std::chrono::steady_clock::now();
    if (now + sent != client.m_moved) {
        client.m_moved = now + sent;
        client.m_lastActivity = clock;
    } else if (clock - client.m_lastActivity > client.timeout) {
        client.m_silent = true;
        return 1;
    }
    return guarded(
        client,
        [&] {
            if (client.onProgress && now > 0)
                client.onProgress(total > 0 ? total : -1, client.m_received);
            return 0;
        },
        1);
}

int HttpClient::onDebug(void*, int type, char* data, std::size_t size, void* self)
{
    auto& client = *static_cast<HttpClient*>(self);
    if (type == CURLINFO_TEXT && client.onLog)
        guarded(
            client,
            [&] {
                client.onLog(std::string(text::trimmed(std::string_view(data, size))));
                return 0;
            },
            0);
    return 0;
}

bool HttpClient::perform(const std::string& method, const std::string& url)
{
    ending = HttpEnding::NotSent;
    resultCode = 0;
    responseHeaders.clear();
    responseBody.clear();
    error.clear();
    bodyTooLarge = false;
    m_received = 0;
    m_status = 0;
    m_moved = 0;
    m_lastActivity = std::chrono::steady_clock::now();
    m_silent = false;
    m_sinkStopped = false;
    if (!m_easy || !m_multi) {
        error = "cannot create an HTTP client";
        return false;
    }
    // Work whose window closed stops here, and a request under way when it closes is aborted.
    Cancellation* cancellation = CancellationScope::current();
    if (cancellation && !cancellation->enter(this))
        m_aborted = true;
    const struct Leave
    {
        Cancellation* cancellation;
        HttpClient* client;
        ~Leave()
        {
            if (cancellation)
                cancellation->leave(client);
        }
    } leave { m_aborted ? nullptr : cancellation, this };
    if (m_aborted) {
        error = "aborted";
        return false;
    }
    CURL* easy = static_cast<CURL*>(m_easy);
    curl_easy_reset(easy);
    SharedConnections::attach(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    if (!caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
    const long seconds = static_cast<long>((timeout.count() + 999) / 1000);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    // The timeout is for silence, not for the whole transfer: big answers may take longer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::bodyCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpClient::progressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (onLog) {
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &HttpClient::onDebug);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    }
    if (!proxy.host.empty()) {
        const std::string address = proxy.host + (proxy.port.empty() ? "" : ":" + proxy.port);
        curl_easy_setopt(easy, CURLOPT_PROXY, address.c_str());
        if (!proxy.user.empty()) {
            curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, proxy.user.c_str());
            curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, proxy.password.c_str());
        }
    } else {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    }
    std::string range;
    if (rangeStart >= 1 && rangeEnd >= 1) {
        range = std::to_string(rangeStart) + "-" + std::to_string(rangeEnd);
        curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
    }

    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    curl_slist* headerList = nullptr;
    const auto add = [&](const std::string& line) { headerList = curl_slist_append(headerList, line.c_str()); };
    for (const auto& line : headers) {
        // libcurl drops a header given without a value; "Name;" sends it empty.
        const auto colon = line.find(':');
        if (colon != std::string::npos && text::trimmed(std::string_view(line).substr(colon + 1)).empty())
            add(line.substr(0, colon) + ";");
        else
            add(line);
    }
    add(std::string("Accept: ") + kDefaultAccept);
    if (!cookies.empty())
        add("Cookie: " + cookies.headerValue());
    if (method != "GET" && method != "HEAD")
        add("Content-Type: " + contentType);
    add("Expect:"); // no "100 Continue" round trip before a post body
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

    CURLM* multi = static_cast<CURLM*>(m_multi);
    m_callbackError = nullptr;
    CURLcode result = CURLE_OK;
    CURLMcode multiResult = curl_multi_add_handle(multi, easy);
    if (multiResult != CURLM_OK) {
        SharedConnections::detach(easy);
        curl_slist_free_all(headerList);
        error = curl_multi_strerror(multiResult);
        return false;
    }
    int running = 1;
    while (running > 0 && !m_aborted && !m_callbackError) {
        multiResult = curl_multi_perform(multi, &running);
        if (multiResult == CURLM_OK && running > 0)
            multiResult = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (multiResult != CURLM_OK)
            break;
    }
    int pending = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &pending)) {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    if (m_aborted)
        result = CURLE_ABORTED_BY_CALLBACK;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // Counts the request's header bytes once they went out on a connection.
    long requestBytes = 0;
    curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
    curl_multi_remove_handle(multi, easy);
    SharedConnections::detach(easy); // the connection went back to the share
    curl_slist_free_all(headerList);

    if (m_callbackError)
        std::rethrow_exception(std::exchange(m_callbackError, nullptr));
    const bool stoppedOnPurpose = (stopAfterHeaders || m_sinkStopped) && result == CURLE_WRITE_ERROR && code > 0;
    resultCode = static_cast<int>(code > 0 ? code : m_status);
    if (multiResult == CURLM_OK && (result == CURLE_OK || stoppedOnPurpose) && code > 0) {
        ending = HttpEnding::Answered;
        return true;
    }
    if (requestBytes <= 0 && resultCode == 0)
        ending = HttpEnding::NotSent;
    else if (result == CURLE_OPERATION_TIMEDOUT || m_silent)
        ending = HttpEnding::TimedOut;
    else
        ending = HttpEnding::Cut;
    // Whatever stopped the transfer, no answer is no success.
    if (m_aborted)
        error = "aborted";
    else if (m_silent)
        error = "no answer within " + std::to_string(timeout.count() / 1000) + " s";
    else if (bodyTooLarge)
        error = "answer larger than the limit";
    else if (multiResult != CURLM_OK)
        error = curl_multi_strerror(multiResult);
    else if (result != CURLE_OK)
        error = curl_easy_strerror(result);
    else
        error = "no answer";
    return false;
}

} // namespace gw::net
