/*
 * Creates the processing element that fits an item and holds the marker lookup the replace element
 * uses. The concrete classes are known only to the factory here, so callers work through the base
 * class.
 */
#include "ResLibClass.h"

#include "core/collect/items/DeleteElement.h"
#include "core/collect/items/InsertElement.h"
#include "core/collect/items/QuoteElement.h"
#include "core/collect/items/ReplaceElement.h"
#include "core/text/TextOps.h"

namespace gw::collect {

std::string firstWholeMatch(std::string_view text, std::string_view start, std::string_view end)
{
    return text::CutBetween(text, start, end, true);
}

std::unique_ptr<TResLibClass> makeElement(const text::TResInfLib& item, std::string source,
                                          const text::TokenList& tokens, const std::string& articleUrl)
{
    // The element keeps its own copy of the item, so it can outlive the one passed in. A caller
    // must test for null, which is the answer to an unknown ComputeType.
    switch (item.ComputeType) {
    case 0:
        return std::make_unique<TReplaceElement>(item, std::move(source));
    case 1:
        return std::make_unique<TInsertElement>(item, std::move(source));
    case 2:
        return std::make_unique<TDeleteElement>(item, std::move(source));
    case 3:
        return std::make_unique<TQuoteElement>(item, std::move(source), tokens, articleUrl);
    default:
        return nullptr;
    }
}

} // namespace gw::collect
