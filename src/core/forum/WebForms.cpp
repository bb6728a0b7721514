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
    charset::DetectCharset(page, name, charset::CharsetOfContentType(headers));
    return charset::ToLocal(page, name);
}

} // namespace

void ClearRequest(net::HttpClient& client)
{
    client.Body.clear();
    client.Headers.clear();
    client.RangeStart = 0;
    client.RangeEnd = 0;
}

std::string PageError(const net::HttpClient& client, bool answered)
{
    if (!answered)
        return client.Error.empty() ? "no answer" : client.Error;
    if (client.ResultCode >= 400)
        return "HTTP " + std::to_string(client.ResultCode);
    return {};
}

bool GetWithClient(net::HttpClient& client, const std::string& url, bool acceptGzip, std::string& page)
{
    if (acceptGzip)
        client.Headers.push_back("Accept-Encoding: gzip, deflate");
    const bool answered = client.Perform("GET", url);
    page = std::move(client.ResponseBody);
    if (acceptGzip)
        net::decodeAnswer(page, client.responseHeader("Content-Encoding"), client.MaxBodyBytes);
    return answered;
}

FetchedPage FetchPage(const std::string& url, const std::string& cookies, const model::Proxy& proxy, bool acceptGzip)
{
    net::HttpClient client;
    client.Timeout = kTimeout;
    client.cookies = net::CookieJar::fromText(cookies);
    client.Proxy = proxy;
    FetchedPage fetched;
    const bool answered = GetWithClient(client, url, acceptGzip, fetched.page);
    fetched.headers = text::joinLines(client.ResponseHeaders);
    fetched.cookies = client.cookies.text() + cookies;
    fetched.error = PageError(client, answered);
    fetched.ok = fetched.error.empty();
    return fetched;
}

std::string PostFormFields(const std::string& url, net::HttpClient& client, const text::NameValueList& fields)
{
    std::string body;
    for (std::size_t i = 0; i < fields.size(); ++i)
        body += std::string(fields.nameAt(i)) + "=" + net::UrlEncode(fields.valueAt(i)) + "&";
    client.Body = body;
    client.Perform("POST", url);
    return client.cookies.text();
}

SiteLoginResult SiteLogin(const std::string& loginPage, const std::string& postUrl,
                          const text::NameValueList& configured, const model::Proxy& proxy)
{
    net::HttpClient client;
    client.Timeout = kTimeout;
    client.Proxy = proxy;
    std::string page;
    GetWithClient(client, loginPage, true, page);
    const std::string local = asLocal(page, text::joinLines(client.ResponseHeaders));
    const text::NameValueList fields = MergeFieldValues(ReadFormValues(local), configured);

    ClearRequest(client);
    client.cookies = {}; // the login page's cookies are not sent with the login
    client.ContentType = "application/x-www-form-urlencoded";
    SiteLoginResult result;
    result.cookies = PostFormFields(postUrl, client, fields);
    result.answered = client.Ending == net::HttpEnding::Answered;
    result.headers = text::joinLines(client.ResponseHeaders);
    result.answer = text::joinLines(text::splitLines(client.ResponseBody));
    return result;
}

bool BrowserCookies(const std::string&, std::string& cookies)
{
    cookies.clear();
    return false;
}

} // namespace gw::forum
