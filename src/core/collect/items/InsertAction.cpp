#include "InsertAction.h"

#include "core/text/Markers.h"
#include "core/text/Regex.h"

namespace gw::collect {

void InsertAction::apply(std::string& target)
{
    const auto& item = m_item;
    if (item.mode == 0) {
        if (item.insertAt == 0)
            target = item.prefix + item.start + target;
        else if (item.insertAt == 1)
            target = target + item.prefix + item.start;
        else
            target.clear();
        return;
    }
    if (item.mode != 1 || (item.insertAt != 0 && item.insertAt != 1)) {
        target.clear();
        return;
    }

    // With ConstStr the text is inserted as written and also searched as an expression.
    const std::string expression = item.literal ? item.start + item.end : text::pairPattern(item.start, item.end);
    const bool after = item.insertAt == 1;
    std::string inserted = item.literal ? expression : std::string();
    text::RegexMatch found;
    if (text::Regex::cached(expression)->search(after ? target : m_source, 0, found))
        inserted = found.group(0);
    // Markers that match nothing insert nothing, never the pattern's own text.
    if (!item.literal && inserted.empty())
        return;
    inserted = item.prefix + inserted;

    std::size_t at = 0;
    text::RegexMatch position;
    if (text::Regex::cached(text::pairPattern(item.anchorStart, item.anchorEnd))->search(target, 0, position))
        at = after ? position.end() : position.start();
    target.insert(at, inserted);
}

} // namespace gw::collect
