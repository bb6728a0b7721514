/*
 * Builds one pattern from the item and removes its matches from m_source; the result replaces
 * whatever the target held before.
 */
#include "DeleteAction.h"

#include "core/text/Markers.h"
#include "core/text/TextOps.h"

namespace gw::collect {

void DeleteAction::apply(std::string& target)
{
    const auto& item = m_item;
    const std::string pattern
        = item.literal ? text::markerPattern(item.start) : text::pairPattern(item.start, item.end);
    target = text::regexReplace(pattern, m_source, "", false);
}

} // namespace gw::collect
