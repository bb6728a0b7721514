#pragma once

#include <string>

namespace gw::text {

// One regular-expression replacement of an encoded replacement list, decoded.
struct TRegReplaceInfo
{
    int Kind = 0; // always 0; kept so edited lists carry the same shape as stored ones
    std::string Pattern;
    std::string Replacement;

    bool operator==(const TRegReplaceInfo&) const = default;
};

} // namespace gw::text
