#pragma once

#include <string>

namespace gw::model {

// Proxy for one rule's source pages; an empty host means a direct connection.
struct Proxy
{
    std::string host;
    std::string port;
    std::string user;
    std::string password;

    bool operator==(const Proxy&) const = default;
};

} // namespace gw::model
