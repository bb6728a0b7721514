#pragma once

#include "core/model/Proxy.h"
#include "core/net/HttpClient.h"
#include "core/text/NameValueList.h"

#include <string>

namespace gw::forum {

struct FetchedPage
{
    bool ok = false; // a whole page came, with a status below 400
    std::string error; // why not
    std::string page;
    std::string headers;
    // The jar after the request followed by the cookies passed in (each passed cookie twice).
    std::string cookies;
};

// A GET with a fresh client: the given cookies, proxy and (when asked) gzip; no referer.
FetchedPage fetchPage(const std::string& url, const std::string& cookies, const model::Proxy& proxy, bool acceptGzip);
// A GET with the caller's client as it stands; false when no whole answer came (a transfer cut
// short included).
bool getWithClient(net::HttpClient& client, const std::string& url, bool acceptGzip, std::string& page);
// Why the client's last GET gave no page ("" when it did): no whole answer, or an error status.
std::string pageError(const net::HttpClient& client, bool answered);
// Posts the fields url-encoded ("name=value&" each, the body ending with "&") with the caller's
// client; returns the client's cookie jar as text.
std::string postFormFields(const std::string& url, net::HttpClient& client, const text::NameValueList& fields);
// Clears a client's request (body, headers, byte range) for the next one.
void clearRequest(net::HttpClient& client);

struct SiteLoginResult
{
    bool answered = false;
    std::string cookies;
    std::string headers;
    std::string answer;
};

// Logs in to a source site: reads the login form, overlays the configured lines ("{default}"
// takes the form's value) and posts them without the login page's cookies.
SiteLoginResult siteLogin(const std::string& loginPage, const std::string& postUrl,
                          const text::NameValueList& configured, const model::Proxy& proxy = {});

// The cookies the user's Firefox keeps for an address's host (every profile, the snap's too),
// as "name=value" lines; false when it keeps none (or there is no Firefox). Chromium encrypts its
// store with a key of the desktop's keyring, which is not read.
bool browserCookies(const std::string& url, std::string& cookies);

} // namespace gw::forum
