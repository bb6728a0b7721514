#include "HttpTask.h"

#include "ContentDecoder.h"
#include "Redirects.h"
#include "core/text/LineList.h"

#include <fstream>

namespace gw::net {

void HttpTask::run()
{
    createClient();
    try {
        applySettings();
        doRequests();
    } catch (...) {
        freeClient();
        throw;
    }
    freeClient();
}

void HttpTask::cancel()
{
    const std::lock_guard lock(m_clientMutex);
    m_cancelled = true;
    if (m_client)
        m_client->abort();
}

void HttpTask::createClient()
{
    auto client = std::make_unique<HttpClient>();
    const std::lock_guard lock(m_clientMutex);
    if (m_cancelled)
        client->abort();
    m_client = std::move(client);
}

void HttpTask::freeClient()
{
    const std::lock_guard lock(m_clientMutex);
    m_client.reset();
}

void HttpTask::applySettings()
{
    HttpClient& client = *m_client;
    client.headers.clear();
    client.timeout = requestTimeout;
    client.maxBodyBytes = maxBodyBytes;
    client.cookies = CookieJar::fromText(cookies);
    client.headers.push_back("Referer: " + referer);
    client.proxy = activeProxy.host.empty() ? model::Proxy {} : activeProxy;
}

void HttpTask::resetClient()
{
    freeClient();
    createClient();
    applySettings();
}

void HttpTask::sendRequest(const std::string& method, const std::string& url, const std::string& contentType,
                           const std::vector<std::string>* bodyLines)
{
    HttpClient& client = *m_client;
    client.body = bodyLines ? text::joinLines(*bodyLines) : std::string();
    client.contentType = contentType;
    if (method == "POST")
        client.headers.insert(client.headers.begin() + (client.headers.empty() ? 0 : 1), "Accept: */*");
    else if (method == "GET")
        client.headers.push_back("Accept-Encoding: gzip, deflate");
    client.perform(method, url);
    resultCode = client.resultCode;
    ending = client.ending;

    responseBody = std::move(client.responseBody);
    if (method == "GET" && ending == HttpEnding::Answered) {
        if (decodeAnswer(responseBody, client.responseHeader("Content-Encoding"), maxBodyBytes) == Decoding::TooLarge) {
            responseBody.clear();
            ending = HttpEnding::Cut;
        }
    }
    if (debugLog) {
        std::ofstream(debugFolder / (method == "POST" ? "PostLog.htm" : "DownLog.htm"), std::ios::binary)
            << responseBody;
    }
    cookies = client.cookies.text();
    responseHeaders = text::joinLines(client.responseHeaders);
    finalUrl = url;
    redirected = false;
}

void HttpTask::followRedirects(const std::string& url)
{
    HttpClient& client = *m_client;
    const FollowedAnswer followed = net::followRedirects(client, url);
    finalUrl = followed.url;
    redirected = followed.redirected;
    if (followed.requests == 0)
        return;
    resultCode = client.resultCode;
    ending = client.ending;
    responseBody = std::move(client.responseBody);
    if (decodeAnswer(responseBody, client.responseHeader("Content-Encoding"), maxBodyBytes) == Decoding::TooLarge)
        responseBody.clear();
    responseText = text::joinLines(text::splitLines(responseBody));
    cookies = client.cookies.text();
    responseHeaders = text::joinLines(client.responseHeaders);
}

void HttpTask::httpGet(const std::string& url)
{
    sendRequest("GET", url, "text/html", nullptr);
    responseText = responseBody;
}

void HttpTask::httpPost(const std::string& url, const std::vector<std::string>& bodyLines,
                        const std::string& contentType)
{
    sendRequest("POST", url, contentType, &bodyLines);
    responseText = text::joinLines(text::splitLines(responseBody));
}

} // namespace gw::net
