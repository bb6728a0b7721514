/*
 * Builds regular-expression text from literal markers. Quoting comes first and wildcards are then
 * found in their quoted form, so a marker adds no groups and the piece between a pair is always
 * group 1.
 */
#include "Markers.h"

namespace gw::text {

namespace {

constexpr std::string_view kSpecial = "^$.[()|?+*\\{]}";
// What quoteLiteral makes of "{*}"; it has to change along with kSpecial.
constexpr std::string_view kEscapedWildcard = "\\{\\*\\}";

} // namespace

std::string quoteLiteral(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        if (kSpecial.find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::string markerPattern(std::string_view marker)
{
    const std::string quoted = quoteLiteral(marker);
    std::string out;
    out.reserve(quoted.size());
    std::size_t pos = 0;
    for (auto hit = quoted.find(kEscapedWildcard); hit != std::string::npos; hit = quoted.find(kEscapedWildcard, pos)) {
        out.append(quoted, pos, hit - pos);
        // For example, "a.b{*}c" is quoted to "a\.b\{\*\}c" and becomes "a\.b.*c".
        out += ".*";
        pos = hit + kEscapedWildcard.size();
    }
    out.append(quoted, pos);
    return out;
}

std::string pairPattern(std::string_view start, std::string_view end)
{
    return "(?igs)" + markerPattern(start) + "(.*?)" + markerPattern(end);
}

} // namespace gw::text
