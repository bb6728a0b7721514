/*
 * Replaces text in the target, with the text to find and its replacement taken from different item
 * fields depending on the mode.
 */
#include "ReplaceAction.h"

#include "core/text/Markers.h"
#include "core/text/TextOps.h"

namespace gw::collect {

void ReplaceAction::apply(std::string& target)
{
    const auto& item = m_item;
    if (item.mode == 0) {
        // In this mode item.end is what is searched for, and item.start is what takes its place.
        target = text::regexReplace("(?igs)" + text::markerPattern(item.end), target, item.prefix + item.start, false);
        return;
    }
    if (item.mode != 1)
        return;
    const std::string find = firstWholeMatch(m_source, item.anchorStart, item.anchorEnd);
    if (item.literal) {
        if (!find.empty())
            target = text::plainReplace(target, find, item.prefix + item.start + item.end);
        return;
    }
    // Here the replacement is itself cut from the target and the prefix is not used. If either
    // piece is missing, the target stays unchanged.
    const std::string with = firstWholeMatch(target, item.start, item.end);
    if (!find.empty() && !with.empty())
        target = text::plainReplace(target, find, with);
}

} // namespace gw::collect
