#pragma once

#include "HttpClient.h"

#include <string>

namespace gw::net {

struct FollowedAnswer
{
    std::string url; // where the final answer came from
    bool redirected = false; // the first answer sent the request elsewhere
    bool offSite = false; // a redirect to another site was not followed
    int requests = 0; // requests made while following
};

// Follows the Location of the client's last answer while it is a redirect to the same site, at
// most maxHops times, each by GET with the client's cookie jar (cookies never go to another
// site). The client holds the final answer afterwards.
FollowedAnswer followRedirects(HttpClient& client, const std::string& url, int maxHops = 5);

// Requests one more page on the same site as the client's last request; false (nothing done)
// for another site.
bool getOnSameSite(HttpClient& client, const std::string& from, const std::string& to);

} // namespace gw::net
