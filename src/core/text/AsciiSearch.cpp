#include "AsciiSearch.h"

#include "AsciiCase.h"

#include <cstring>

namespace gw::text {

namespace {

bool isAsciiLetter(char c)
{
    return asciiLower(c) >= 'a' && asciiLower(c) <= 'z';
}

} // namespace

std::size_t findAsciiNoCase(std::string_view text, std::string_view find, std::size_t from)
{
    if (find.empty())
        return from <= text.size() ? from : std::string_view::npos;
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t i = 0; i < find.size(); ++i) {
            if (asciiLower(text[at + i]) != asciiLower(find[i]))
                return false;
        }
        return true;
    };
    std::size_t anchor = 0;
    while (anchor < find.size() && isAsciiLetter(find[anchor]))
        ++anchor;
    if (anchor == find.size()) {
        for (std::size_t i = from; i + find.size() <= text.size(); ++i) {
            if (matchesAt(i))
                return i;
        }
        return std::string_view::npos;
    }
    for (std::size_t pos = from + anchor; pos < text.size();) {
        const void* hit = std::memchr(text.data() + pos, find[anchor], text.size() - pos);
        if (!hit)
            break;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) - anchor;
        if (at + find.size() > text.size())
            break;
        if (matchesAt(at))
            return at;
        pos = at + anchor + 1;
    }
    return std::string_view::npos;
}

} // namespace gw::text
