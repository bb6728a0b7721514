/*
 * Replaces text in the target: EType 0 swaps one fixed text for another, EType 1 first looks up
 * the piece to replace in the source. Any other EType leaves the target as it was.
 */
#include "ReplaceElement.h"

#include "core/text/Markers.h"
#include "core/text/TextOps.h"

namespace gw::collect {

void TReplaceElement::Apply(std::string& target)
{
    const auto& item = m_item;
    // Here EndStr is what is looked for and StartStr what takes its place.
    if (item.EType == 0) {
        target = text::RegexReplace("(?igs)" + text::MarkerPattern(item.EndStr), target, item.Prefix + item.StartStr,
                                    false);
        return;
    }
    if (item.EType != 1)
        return;
    const std::string find = firstWholeMatch(m_source, item.PGDStartStr, item.PGDEndStr);
    if (item.ConstStr) {
        if (!find.empty())
            target = text::PlainReplace(target, find, item.Prefix + item.StartStr + item.EndStr);
        return;
    }
    // Without ConstStr the replacement is itself a piece of the target, and nothing changes unless
    // both lookups succeed.
    const std::string with = firstWholeMatch(target, item.StartStr, item.EndStr);
    if (!find.empty() && !with.empty())
        target = text::PlainReplace(target, find, with);
}

} // namespace gw::collect
