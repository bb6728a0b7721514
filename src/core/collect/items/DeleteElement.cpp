/*
 * Builds the target from the source text with the item's matches taken out, so whatever the target
 * held before is overwritten.
 */
#include "DeleteElement.h"

#include "core/text/Markers.h"
#include "core/text/TextOps.h"

namespace gw::collect {

void TDeleteElement::Apply(std::string& target)
{
    const auto& item = m_item;
    const std::string pattern
        = item.ConstStr ? text::MarkerPattern(item.StartStr) : text::PairPattern(item.StartStr, item.EndStr);
    target = text::RegexReplace(pattern, m_source, "", false);
}

} // namespace gw::collect
