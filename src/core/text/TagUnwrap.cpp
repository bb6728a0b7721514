#include "TagUnwrap.h"

#include "AsciiSearch.h"

#include <algorithm>

namespace gw::text {

std::string unwrapElements(std::string_view text, std::string_view name)
{
    const std::string opening = "<" + std::string(name);
    const std::string closing = "</" + std::string(name) + ">";
    const auto find = [&](const std::string& tag, std::size_t from) { return findAsciiNoCase(text, tag, from); };

    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = find(opening, 0); open != std::string_view::npos;) {
        // The opening tag ends at the last ">" before the next "<" (or the end of the text).
        const std::size_t nameEnd = open + opening.size();
        const std::size_t limit = std::min(text.find('<', open + 1), text.size());
        const std::size_t inTag = text.substr(nameEnd, limit - nameEnd).rfind('>');
        if (inTag == std::string_view::npos) {
            open = find(opening, limit);
            continue;
        }
        const std::size_t gt = nameEnd + inTag;
        const std::size_t close = find(closing, gt + 1);
        if (close == std::string_view::npos)
            break; // no closing tag anywhere further on: no later element can match either
        out.append(text, copied, open - copied);
        out.append(text, gt + 1, close - gt - 1);
        copied = close + closing.size();
        open = find(opening, copied);
    }
    out.append(text, copied);
    return out;
}

} // namespace gw::text
