#include "Redirects.h"

#include "core/text/UrlResolver.h"

namespace gw::net {

namespace {

bool isRedirect(int code)
{
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

} // namespace

bool getOnSameSite(HttpClient& client, const std::string& from, const std::string& to)
{
    if (text::urlOrigin(to).empty() || text::urlOrigin(to) != text::urlOrigin(from))
        return false;
    client.body.clear();
    client.rangeStart = client.rangeEnd = 0;
    client.perform("GET", to);
    return true;
}

FollowedAnswer followRedirects(HttpClient& client, const std::string& url, int maxHops)
{
    FollowedAnswer answer { url };
    for (int hop = 0; hop < maxHops && isRedirect(client.resultCode); ++hop) {
        const std::string location = client.responseHeader("Location");
        if (location.empty())
            break;
        const std::string next = text::resolveUrl(answer.url, location);
        answer.redirected = true;
        if (!getOnSameSite(client, answer.url, next)) {
            answer.offSite = true;
            answer.url = next;
            break;
        }
        answer.url = next;
        ++answer.requests;
    }
    return answer;
}

} // namespace gw::net
