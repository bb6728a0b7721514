#include "TagUnwrap.h"

#include <cstring>

namespace gw::text {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view lowerPrefix)
{
    if (text.size() - at < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (asciiLower(text[at + i]) != lowerPrefix[i])
            return false;
    }
    return true;
}

std::size_t nextLessThan(std::string_view text, std::size_t from)
{
    if (from >= text.size())
        return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, '<', text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

// The first "<" + lowerPrefix at or after from, in any case.
std::size_t findTag(std::string_view text, std::size_t from, std::string_view lowerPrefix)
{
    for (std::size_t at = nextLessThan(text, from); at != std::string_view::npos; at = nextLessThan(text, at + 1)) {
        if (startsWithNoCase(text, at + 1, lowerPrefix))
            return at;
    }
    return std::string_view::npos;
}

} // namespace

std::string UnwrapElements(std::string_view text, std::string_view name)
{
    std::string lowerName(name);
    for (char& c : lowerName)
        c = asciiLower(c);
    const std::string closing = "/" + lowerName + ">";

    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = findTag(text, 0, lowerName); open != std::string_view::npos;) {
        // The opening tag ends at the last ">" before the next "<" (or the end of the text).
        const std::size_t limit = std::min(nextLessThan(text, open + 1), text.size());
        const std::size_t nameEnd = open + 1 + lowerName.size();
        const std::size_t inTag
            = nameEnd <= limit ? text.substr(nameEnd, limit - nameEnd).rfind('>') : std::string_view::npos;
        if (inTag == std::string_view::npos) {
            open = findTag(text, limit, lowerName);
            continue;
        }
        const std::size_t gt = nameEnd + inTag;
        const std::size_t close = findTag(text, gt + 1, closing);
        if (close == std::string_view::npos)
            break; // no closing tag anywhere further on: no later element can match either
        out.append(text, copied, open - copied);
        out.append(text, gt + 1, close - gt - 1);
        copied = close + closing.size() + 1;
        open = findTag(text, copied, lowerName);
    }
    out.append(text, copied);
    return out;
}

} // namespace gw::text
