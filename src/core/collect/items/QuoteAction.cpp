/*
 * Takes a fixed text or a piece cut from the source, passes it through link fixing, tag cleaning,
 * optional UBB conversion and scripts, and keeps the result as a plain value and as an XML
 * fragment.
 */
#include "QuoteAction.h"

#include "core/collect/scripts/Extension.h"
#include "core/html/HtmlEntities.h"
#include "core/html/HtmlToUbb.h"
#include "core/text/LineList.h"
#include "core/text/SetText.h"
#include "core/text/TextOps.h"

namespace gw::collect {

namespace {

} // namespace

QuoteAction::QuoteAction(const model::ProcessingItem& item, std::string source, const text::TokenList& tokens,
                         std::string articleUrl)
    : ItemAction(item, std::move(source))
    , m_tokens(tokens)
    , m_articleUrl(std::move(articleUrl))
{
}

void QuoteAction::apply(std::string& target)
{
    const auto& item = m_item;
    std::string value = item.literal ? item.start : text::cutBetween(m_source, item.start, item.end, false);
    const text::ClearTagOptions options = text::readClearTagOptions(item.clearTags);
    value = html::fixLinksAndImages(value, m_articleUrl, options);
    value = text::cleanTags(value, options);
    if (item.toUbb)
        value = html::htmlToUbb(value, html::UbbPhpWind, m_articleUrl);
    // The scripts come last, so they see UBB rather than HTML when toUbb is set.
    value = runScriptList(value, item.quoteScript, m_tokens);
    if (!text::isBlank(value))
        target = value;
    // Set even when the value is blank, so value() can be blank while the target keeps its old
    // text.
    m_value = value;
    m_xml = "<" + item.name + ">" + html::cdataSection(value) + "</" + item.name + ">";
}

} // namespace gw::collect
