/*
 * Chooses the action class that carries out a processing item and hands it the source text, and
 * offers the marker search that ReplaceAction uses to find its pieces.
 */
#include "ItemAction.h"

#include "core/collect/items/DeleteAction.h"
#include "core/collect/items/InsertAction.h"
#include "core/collect/items/QuoteAction.h"
#include "core/collect/items/ReplaceAction.h"
#include "core/text/TextOps.h"

namespace gw::collect {

std::string firstWholeMatch(std::string_view text, std::string_view start, std::string_view end)
{
    return text::cutBetween(text, start, end, true);
}

// The source is moved into the action made. An item without a known kind gives null, so callers
// must test the result.
std::unique_ptr<ItemAction> makeElement(const model::ProcessingItem& item, std::string source,
                                        const text::TokenList& tokens, const std::string& articleUrl)
{
    const auto kind = item.kind();
    if (!kind)
        return nullptr;
    switch (*kind) {
    case model::ItemKind::Replace:
        return std::make_unique<ReplaceAction>(item, std::move(source));
    case model::ItemKind::Insert:
        return std::make_unique<InsertAction>(item, std::move(source));
    case model::ItemKind::Delete:
        return std::make_unique<DeleteAction>(item, std::move(source));
    // Quote leaves the switch for the final return; it alone takes the tokens and the article
    // address.
    case model::ItemKind::Quote:
        break;
    }
    return std::make_unique<QuoteAction>(item, std::move(source), tokens, articleUrl);
}

} // namespace gw::collect
