/*
 * Follows redirects hop by hop with one client, whose last answer decides at each turn whether to
 * go on.
 */
#include "Redirects.h"

#include "core/text/UrlResolver.h"

namespace gw::net {

namespace {

bool isRedirect(int code)
{
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

} // namespace

bool GetOnSameSite(HttpClient& client, const std::string& from, const std::string& to)
{
    // Two addresses without an origin would compare equal, so an empty one is refused first.
    if (text::UrlOrigin(to).empty() || text::UrlOrigin(to) != text::UrlOrigin(from))
        return false;
    // The earlier request may have carried a body or a byte range; neither may go along with this
    // GET.
    client.Body.clear();
    client.RangeStart = client.RangeEnd = 0;
    client.Perform("GET", to);
    return true;
}

FollowedAnswer FollowRedirects(HttpClient& client, const std::string& url, int maxHops)
{
    FollowedAnswer answer { url };
    for (int hop = 0; hop < maxHops && isRedirect(client.ResultCode); ++hop) {
        const std::string location = client.responseHeader("Location");
        if (location.empty())
            break;
        const std::string next = text::ResolveURL(answer.url, location);
        answer.redirected = true;
        if (!GetOnSameSite(client, answer.url, next)) {
            // The reported address moves on to the refused target, while the client still holds
            // the redirect answer itself.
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
