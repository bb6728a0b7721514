/*
 * Puts a text into the target: EType 0 adds a fixed text at one end, EType 1 looks up both the
 * piece and its place by pattern.
 */
#include "InsertElement.h"

#include "core/text/Markers.h"
#include "core/text/Regex.h"

namespace gw::collect {

void TInsertElement::Apply(std::string& target)
{
    const auto& item = m_item;
    // Prefix goes in front of StartStr at either end: with "[" and "x", "abc" becomes "[xabc" for
    // position 0 and "abc[x" for position 1.
    if (item.EType == 0) {
        if (item.Insertposition == 0)
            target = item.Prefix + item.StartStr + target;
        else if (item.Insertposition == 1)
            target = target + item.Prefix + item.StartStr;
        else
            target.clear();
        return;
    }
    if (item.EType != 1 || (item.Insertposition != 0 && item.Insertposition != 1)) {
        target.clear();
        return;
    }

    // With ConstStr the text is inserted as written and also searched as an expression.
    const std::string expression
        = item.ConstStr ? item.StartStr + item.EndStr : text::PairPattern(item.StartStr, item.EndStr);
    const bool after = item.Insertposition == 1;
    std::string inserted = item.ConstStr ? expression : std::string();
    text::RegexMatch found;
    // Position 1 takes the piece from the target itself, position 0 from the source.
    if (text::Regex::cached(expression)->search(after ? target : m_source, 0, found))
        inserted = found.group(0);
    // Markers that match nothing insert nothing, never the pattern's own text.
    if (!item.ConstStr && inserted.empty())
        return;
    inserted = item.Prefix + inserted;

    // If the position markers match nothing, the offset stays 0 and the piece goes to the front,
    // even for position 1.
    std::size_t at = 0;
    text::RegexMatch position;
    if (text::Regex::cached(text::PairPattern(item.PGDStartStr, item.PGDEndStr))->search(target, 0, position))
        at = after ? position.end() : position.start();
    target.insert(at, inserted);
}

} // namespace gw::collect
