#include "WebForms.h"

#include "FormReader.h"
#include "core/charset/Charset.h"
#include "core/net/ContentDecoder.h"
#include "core/net/UrlEncoding.h"
#include "core/text/LineList.h"

namespace gw::forum {

namespace {

constexpr std::chrono::milliseconds kTimeout { 90000 };

// Pages arrive in their site's charset; the engine reads UTF-8.
std::string asLocal(const std::string& page, const std::string& headers)
{
    std::string name;
    charset::detectCharset(page, name, charset::charsetOfContentType(headers));
    return charset::toLocal(page, name);
}

} // namespace

void clearRequest(net::HttpClient& client)
{
    client.body.clear();
    client.headers.clear();
    client.rangeStart = 0;
    client.rangeEnd = 0;
}

std::string pageError(const net::HttpClient& client, bool answered)
{
    if (!answered)
        return client.error.empty() ? "no answer" : client.error;
    if (client.resultCode >= 400)
        return "HTTP " + std::to_string(client.resultCode);
    return {};
}

bool getWithClient(net::HttpClient& client, const std::string& url, bool acceptGzip, std::string& page)
{
    if (acceptGzip)
        client.headers.push_back("Accept-Encoding: gzip, deflate");
    const bool answered = client.perform("GET", url);
    page = std::move(client.responseBody);
    if (acceptGzip)
        net::decodeAnswer(page, client.responseHeader("Content-Encoding"), client.maxBodyBytes);
    return answered;
}

FetchedPage fetchPage(const std::string& url, const std::string& cookies, const model::Proxy& proxy, bool acceptGzip)
{
    net::HttpClient client;
    client.timeout = kTimeout;
    client.cookies = net::CookieJar::fromText(cookies);
    client.proxy = proxy;
    FetchedPage fetched;
    const bool answered = getWithClient(client, url, acceptGzip, fetched.page);
    fetched.headers = text::joinLines(client.responseHeaders);
    fetched.cookies = client.cookies.text() + cookies;
    fetched.error = pageError(client, answered);
    fetched.ok = fetched.error.empty();
    return fetched;
}

std::string postFormFields(const std::string& url, net::HttpClient& client, const text::NameValueList& fields)
{
    std::string body;
    for (std::size_t i = 0; i < fields.size(); ++i)
        body += std::string(fields.nameAt(i)) + "=" + net::urlEncode(fields.valueAt(i)) + "&";
    client.body = body;
    client.perform("POST", url);
    return client.cookies.text();
}

SiteLoginResult siteLogin(const std::string& loginPage, const std::string& postUrl,
                          const text::NameValueList& configured, const model::Proxy& proxy)
{
    net::HttpClient client;
    client.timeout = kTimeout;
    client.proxy = proxy;
    std::string page;
    getWithClient(client, loginPage, true, page);
    const std::string local = asLocal(page, text::joinLines(client.responseHeaders));
    const text::NameValueList fields = mergeFieldValues(readFormValues(local), configured);

    clearRequest(client);
    client.cookies = {}; // the login page's cookies are not sent with the login
    client.contentType = "application/x-www-form-urlencoded";
    SiteLoginResult result;
    result.cookies = postFormFields(postUrl, client, fields);
    result.answered = client.ending == net::HttpEnding::Answered;
    result.headers = text::joinLines(client.responseHeaders);
    result.answer = text::joinLines(text::splitLines(client.responseBody));
    return result;
}

} // namespace gw::forum
