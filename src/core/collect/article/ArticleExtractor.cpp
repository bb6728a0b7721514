#include "ArticleExtractor.h"

#include "core/collect/attachments/AttachmentFinder.h"
#include "core/collect/items/ItemAction.h"
#include "core/collect/items/QuoteAction.h"
#include "core/html/ArticleFinder.h"
#include "core/html/HtmlEntities.h"
#include "core/html/HtmlToUbb.h"
#include "core/html/Selector.h"
#include "core/text/FieldCodec.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"

#include <set>
#include <utility>

namespace gw::collect {

ArticleExtractor::ArticleExtractor(std::string page, const model::Rule& rule)
    : PageParser(rule)
    , m_clearTags(text::readClearTagOptions(rule.clearTags))
    , m_splitter(ArticlePaging::create(rule))
{
    source = std::move(page);
}

void ArticleExtractor::process(const model::ProcessingItems& items, const model::FormFields& postFields,
                               model::FormFields& filled)
{
    title.clear();
    body.clear();
    try {
        if (rule.autoContent) {
            html::FoundArticle found = html::findArticle(source);
            if (!rule.titleFromList)
                title = std::move(found.title);
            body = std::move(found.html);
        }
        html::SelectablePage page(source);
        if (!rule.titleFromList && !rule.autoContent) {
            title = html::pairSelects(rule.titleStart, rule.titleEnd)
                ? page.take(rule.titleStart, html::SelectedAs::Text)
                : text::cutAll(source, rule.titleStart, rule.titleEnd, false, "");
        }
        if (!rule.autoContent) {
            body = html::pairSelects(rule.bodyStart, rule.bodyEnd)
                ? page.take(rule.bodyStart, html::SelectedAs::InnerHtml, rule.bodyJoiner)
                : text::cutAll(source, rule.bodyStart, rule.bodyEnd, rule.bodyRepeats, rule.bodyJoiner);
        }
    } catch (...) {
        // A broken marker leaves what was cut so far.
    }
    tokens.setValue("{CurrentHTML}", source);
    filled = postFields;

    hasNext = false;
    nextUrl.clear();
    if (m_splitter) {
        try {
            m_splitter->source = source;
            m_splitter->findNext(pageUrl);
            hasNext = m_splitter->hasNext;
            nextUrl = m_splitter->nextUrl;
        } catch (...) {
            hasNext = false;
            nextUrl.clear();
        }
    }

    runItems(items, filled);
    // A title is text to the forum: "&quot;" posted as it stands would show as "&quot;".
    title = html::textLine(title);
    collectAttachments();
    body = html::fixLinksAndImages(body, pageUrl, m_clearTags);
    body = text::applyReplacementList(body, rule.bodyReplacements);
    body = text::cleanTags(body, m_clearTags);
    preConversionBody = body;
    if (rule.bodyFormat == 0)
        body = html::htmlToUbb(body, rule.ubbFlavour, pageUrl);
    body = text::normalizeBreaks(body);
    if (!rule.skipSynonyms)
        body = m_synonyms.applySynonyms(body);
}

ArticleExtractor::FurtherPages ArticleExtractor::followPages(const model::ProcessingItems& items,
                                                             const PageFetch& fetch)
{
    FurtherPages further;
    std::set<std::string> seen { pageUrl };
    while (hasNext && itemFailure.empty() && seen.insert(nextUrl).second) {
        const std::string next = nextUrl;
        further.addresses.push_back(next);
        auto page = fetch(next);
        if (!page)
            break;
        source = std::move(*page);
        model::FormFields ignored;
        process(items, {}, ignored);
        if (text::isBlank(body))
            break;
        further.body += body;
        further.preConversionBody += preConversionBody;
    }
    return further;
}

void ArticleExtractor::runItems(const model::ProcessingItems& items, model::FormFields& filled)
{
    itemFailure.clear();
    for (const auto& item : items) {
        // An item that fails ends the run and fails the article: posted without it, the article
        // would not be what the rule makes of it.
        try {
            runItem(item, filled);
        } catch (const std::exception& error) {
            itemFailure = "处理项“" + item.name + "”出错：" + error.what();
            return;
        }
    }
}

void ArticleExtractor::runItem(const model::ProcessingItem& item, model::FormFields& filled)
{
    const auto kind = item.kind();
    if (kind == model::ItemKind::Quote) {
        QuoteAction quote(item, source, tokens, pageUrl);
        if (forum.usesPlugin) {
            std::string unused;
            quote.apply(unused);
            xmlFragments.push_back(quote.xmlFragment());
        } else {
            for (auto& field : filled) {
                if (field.name == item.fieldName)
                    quote.apply(field.value);
            }
        }
        return;
    }
    const auto where = item.where();
    if (!where)
        return;
    const bool onTitle = where == model::ItemScope::Title;
    std::string input;
    if (kind == model::ItemKind::Replace)
        input = onTitle ? title : source;
    else if (kind == model::ItemKind::Insert)
        input = source;
    else if (kind == model::ItemKind::Delete)
        input = onTitle ? title : body;
    auto element = makeElement(item, std::move(input), tokens, pageUrl);
    if (element)
        element->apply(onTitle ? title : body);
}

void ArticleExtractor::collectAttachments()
{
    std::vector<std::string> candidates;
    try {
        if (!rule.attachmentLinkContains.empty())
            collectAttachLinks(body, rule.attachmentLinkContains, candidates);
        if (text::localAttachPassEnabled(rule.localAttachmentTypes))
            body = collectBodyImages(body, pageUrl, text::readLocalAttachTypes(rule.localAttachmentTypes), candidates);
    } catch (...) {
        // A broken attachment pattern: no candidates from it, no image pass for this page.
    }
    if (candidates.empty())
        return;
    AttachmentFinder finder(body, cookies, pageUrl, rule.attachmentTypes);
    finder.candidates = candidates;
    finder.publishPrefix = rule.publishUrl;
    finder.renameAttachments();
    body = finder.body;
    for (const auto& line : finder.attachments.lines())
        attachments.append(line.substr(0, line.find('`')), line.substr(line.find('`') + 1));
}

AttachmentSetup attachmentSetupOf(const model::Rule& rule)
{
    // Candidates come from the link rule or the body's pictures, as collectAttachments takes them.
    const bool finds = !rule.attachmentLinkContains.empty() || text::localAttachPassEnabled(rule.localAttachmentTypes);
    if (finds)
        return AttachmentSetup::Finds;
    return rule.attachmentTypes.empty() ? AttachmentSetup::Off : AttachmentSetup::FindsNothing;
}

} // namespace gw::collect
