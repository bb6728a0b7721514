#pragma once

#include "core/collect/items/ItemAction.h"

namespace gw::collect {

// "引用元素": quotes a piece of the page (or a fixed text) into the post field named ValueN,
// cleaned, optionally as UBB, through the item's scripts; also as an XML fragment for forums
// that take posts through a server-side plugin.
class QuoteAction final : public ItemAction
{
public:
    QuoteAction(const model::ProcessingItem& item, std::string source, const text::TokenList& tokens,
                std::string articleUrl);

    // The target is the post field's value; a blank result leaves it as it was.
    void apply(std::string& target) override;

    const std::string& value() const { return m_value; }
    const std::string& xmlFragment() const { return m_xml; }

private:
    const text::TokenList m_tokens;
    std::string m_articleUrl;
    std::string m_value;
    std::string m_xml;
};

} // namespace gw::collect
