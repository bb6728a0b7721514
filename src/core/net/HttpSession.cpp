#include "HttpSession.h"

#include "ContentDecoder.h"
#include "Redirects.h"
#include "core/text/LineList.h"

#include <fstream>

namespace gw::net {

HttpSession::HttpSession(RequestLimits limits)
    : m_limits(std::move(limits))
{
}

HttpSession::~HttpSession() = default;

HttpClient& HttpSession::client()
{
    const std::lock_guard lock(m_mutex);
    if (!m_client) {
        m_client = std::make_unique<HttpClient>();
        if (m_aborted)
            m_client->abort();
    }
    return *m_client;
}

void HttpSession::abort()
{
    const std::lock_guard lock(m_mutex);
    m_aborted = true;
    if (m_client)
        m_client->abort();
}

void HttpSession::reset()
{
    const std::lock_guard lock(m_mutex);
    m_aborted = false;
    m_client.reset();
}

bool HttpSession::aborted() const
{
    const std::lock_guard lock(m_mutex);
    return m_aborted;
}

HttpResponse HttpSession::get(const std::string& url, const model::Proxy& proxy)
{
    return send("GET", url, {}, "text/html", proxy);
}

HttpResponse HttpSession::post(const std::string& url, const std::vector<std::string>& bodyLines,
                               const std::string& contentType, const model::Proxy& proxy,
                               const std::vector<std::string>& headers)
{
    return send("POST", url, text::joinLines(bodyLines), contentType, proxy, headers);
}

HttpResponse HttpSession::request(const HttpRequest& request)
{
    return send(request.method, request.url, request.body, request.contentType, request.proxy, request.headers);
}

HttpResponse HttpSession::send(const std::string& method, const std::string& url, std::string body,
                               const std::string& contentType, const model::Proxy& proxy,
                               const std::vector<std::string>& headers)
{
    HttpClient& http = client();
    http.timeout = m_limits.timeout;
    http.maxBodyBytes = m_limits.maxBodyBytes;
    http.cookies = m_cookies;
    http.proxy = proxy.host.empty() ? model::Proxy {} : proxy;
    // An empty referer goes out as an empty header, as browsers of the forums' era sent it.
    http.headers = { "Referer: " + referer };
    if (method == "GET")
        http.headers.push_back("Accept-Encoding: gzip, deflate");
    else
        http.headers.push_back("Accept: */*");
    http.headers.insert(http.headers.end(), headers.begin(), headers.end());
    http.body = std::move(body);
    http.contentType = contentType;
    http.perform(method, url);

    HttpResponse response;
    response.ending = http.ending;
    response.status = http.resultCode;
    response.body = std::move(http.responseBody);
    response.url = url;
    response.error = http.error;
    if (method == "GET" && response.answered()
        && decodeAnswer(response.body, http.responseHeader("Content-Encoding"), m_limits.maxBodyBytes)
            == Decoding::TooLarge) {
        response.body.clear();
        response.ending = HttpEnding::Cut;
    }
    if (m_limits.debugLog) {
        std::ofstream(m_limits.debugFolder / (method == "POST" ? "PostLog.htm" : "DownLog.htm"), std::ios::binary)
            << response.body;
    }
    m_cookies = http.cookies;
    response.headers = text::joinLines(http.responseHeaders);
    return response;
}

HttpResponse HttpSession::followRedirects(HttpResponse answer, const std::string& from)
{
    // The client still holds the answer's status and headers.
    HttpClient& http = client();
    http.cookies = m_cookies;
    const FollowedAnswer followed = net::followRedirects(http, from);
    answer.url = followed.url;
    answer.redirected = followed.redirected;
    if (followed.requests == 0)
        return answer;
    answer.ending = http.ending;
    answer.status = http.resultCode;
    answer.error = http.error;
    answer.body = std::move(http.responseBody);
    if (decodeAnswer(answer.body, http.responseHeader("Content-Encoding"), m_limits.maxBodyBytes) == Decoding::TooLarge)
        answer.body.clear();
    m_cookies = http.cookies;
    answer.headers = text::joinLines(http.responseHeaders);
    return answer;
}

} // namespace gw::net
