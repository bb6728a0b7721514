#pragma once

#include "core/model/ProcessingItem.h"
#include "core/text/TokenList.h"

#include <memory>
#include <string>

namespace gw::collect {

// A processing item at work on one page: it changes a target text (the title, the body, or
// for quote items a post field's value) and searches a source text. A pattern that does not
// compile raises text::RegexError out of Apply.
class ItemAction
{
public:
    ItemAction(const model::ProcessingItem& item, std::string source)
        : m_item(item)
        , m_source(std::move(source))
    {
    }
    virtual ~ItemAction() = default;
    ItemAction(const ItemAction&) = delete;
    ItemAction& operator=(const ItemAction&) = delete;

    virtual void apply(std::string& target) = 0;

    const model::ProcessingItem& item() const { return m_item; }

protected:
    const model::ProcessingItem m_item;
    std::string m_source;
};

// The element for the item's ComputeType (replace, insert, delete, quote); null for others.
// Quote elements use the article's address and the token list.
std::unique_ptr<ItemAction> makeElement(const model::ProcessingItem& item, std::string source,
                                        const text::TokenList& tokens = {}, const std::string& articleUrl = {});

// The first whole match (markers included) of the marker pair in a text, empty when none.
std::string firstWholeMatch(std::string_view text, std::string_view start, std::string_view end);

} // namespace gw::collect
