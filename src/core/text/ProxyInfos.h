#pragma once

#include <string>

namespace gw::text {

// Proxy for one rule's source pages; an empty host means a direct connection.
struct TproxyInfos
{
    std::string Host;
    std::string Port;
    std::string User;
    std::string Password;

    bool operator==(const TproxyInfos&) const = default;
};

} // namespace gw::text
