#pragma once

#include <string>

namespace gw::model {

// One regular-expression replacement of an encoded replacement list, decoded.
struct Replacement
{
    int kind = 0; // always 0; kept so edited lists carry the same shape as stored ones
    std::string pattern;
    std::string replacement;

    bool operator==(const Replacement&) const = default;
};

} // namespace gw::model
