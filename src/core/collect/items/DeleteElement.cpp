/*
 * Forms a pattern from a fixed text or a marker pair and assigns m_source without its matches to
 * the target.
 */
#include "DeleteElement.h"

#include "core/text/Markers.h"
#include "core/text/TextOps.h"

namespace gw::collect {

void DeleteAction::Apply(std::string& target)
{
    const auto& item = m_item;
    const std::string pattern
        = item.literal ? text::MarkerPattern(item.start) : text::PairPattern(item.start, item.end);
    target = text::RegexReplace(pattern, m_source, "", false);
}

} // namespace gw::collect
