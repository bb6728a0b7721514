#include "HttpTask.h"

#include "ContentDecoder.h"
#include "Redirects.h"
#include "core/text/LineList.h"

#include <fstream>

namespace gw::net {

void HttpTask::Run()
{
    CreateClient();
    try {
        ApplySettings();
        DoRequests();
    } catch (...) {
        FreeClient();
        throw;
    }
    FreeClient();
}

void HttpTask::Cancel()
{
    const std::lock_guard lock(m_clientMutex);
    m_cancelled = true;
    if (m_client)
        m_client->Abort();
}

void HttpTask::CreateClient()
{
    auto client = std::make_unique<HttpClient>();
    const std::lock_guard lock(m_clientMutex);
    if (m_cancelled)
        client->Abort();
    m_client = std::move(client);
}

void HttpTask::FreeClient()
{
    const std::lock_guard lock(m_clientMutex);
    m_client.reset();
}

void HttpTask::ApplySettings()
{
    HttpClient& client = *m_client;
    client.Headers.clear();
    client.Timeout = requestTimeout;
    client.MaxBodyBytes = MaxBodyBytes;
    client.cookies = CookieJar::fromText(cookies);
    client.Headers.push_back("Referer: " + Referer);
    client.Proxy = ActiveProxy.host.empty() ? model::Proxy {} : ActiveProxy;
}

void HttpTask::ResetClient()
{
    FreeClient();
    CreateClient();
    ApplySettings();
}

void HttpTask::SendRequest(const std::string& method, const std::string& url, const std::string& contentType,
                           const std::vector<std::string>* bodyLines)
{
    HttpClient& client = *m_client;
    client.Body = bodyLines ? text::joinLines(*bodyLines) : std::string();
    client.ContentType = contentType;
    if (method == "POST")
        client.Headers.insert(client.Headers.begin() + (client.Headers.empty() ? 0 : 1), "Accept: */*");
    else if (method == "GET")
        client.Headers.push_back("Accept-Encoding: gzip, deflate");
    client.Perform(method, url);
    ResultCode = client.ResultCode;
    Ending = client.Ending;

    ResponseBody = std::move(client.ResponseBody);
    if (method == "GET" && Ending == HttpEnding::Answered) {
        if (decodeAnswer(ResponseBody, client.responseHeader("Content-Encoding"), MaxBodyBytes) == Decoding::TooLarge) {
            ResponseBody.clear();
            Ending = HttpEnding::Cut;
        }
    }
    if (DebugLog) {
        std::ofstream(DebugFolder / (method == "POST" ? "PostLog.htm" : "DownLog.htm"), std::ios::binary)
            << ResponseBody;
    }
    cookies = client.cookies.text();
    ResponseHeaders = text::joinLines(client.ResponseHeaders);
    FinalURL = url;
    Redirected = false;
}

void HttpTask::FollowRedirects(const std::string& url)
{
    HttpClient& client = *m_client;
    const FollowedAnswer followed = net::FollowRedirects(client, url);
    FinalURL = followed.url;
    Redirected = followed.redirected;
    if (followed.requests == 0)
        return;
    ResultCode = client.ResultCode;
    Ending = client.Ending;
    ResponseBody = std::move(client.ResponseBody);
    if (decodeAnswer(ResponseBody, client.responseHeader("Content-Encoding"), MaxBodyBytes) == Decoding::TooLarge)
        ResponseBody.clear();
    ResponseText = text::joinLines(text::splitLines(ResponseBody));
    cookies = client.cookies.text();
    ResponseHeaders = text::joinLines(client.ResponseHeaders);
}

void HttpTask::HttpGet(const std::string& url)
{
    SendRequest("GET", url, "text/html", nullptr);
    ResponseText = ResponseBody;
}

void HttpTask::HttpPost(const std::string& url, const std::vector<std::string>& bodyLines,
                        const std::string& contentType)
{
    SendRequest("POST", url, contentType, &bodyLines);
    ResponseText = text::joinLines(text::splitLines(ResponseBody));
}

} // namespace gw::net
