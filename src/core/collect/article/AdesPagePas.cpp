#include "AdesPagePas.h"

#include "core/collect/attachments/AttachPaser.h"
#include "core/collect/items/QuoteElement.h"
#include "core/collect/items/ResLibClass.h"
#include "core/html/HtmlEntities.h"
#include "core/html/HtmlToUbb.h"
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
    Source = std::move(page);
}

void ArticleExtractor::Process(const model::ProcessingItems& items, const model::FormFields& postFields,
                               model::FormFields& filled)
{
    title.clear();
    Body.clear();
    try {
        if (!Rule.titleFromList)
            title = text::CutAll(Source, Rule.titleStart, Rule.titleEnd, false, "");
        Body = text::CutAll(Source, Rule.bodyStart, Rule.bodyEnd, Rule.bodyRepeats, Rule.bodyJoiner);
    } catch (...) {
        // A broken marker leaves what was cut so far.
    }
    Tokens.setValue("{CurrentHTML}", Source);
    filled = postFields;

    HasNext = false;
    NextURL.clear();
    if (m_splitter) {
        try {
            m_splitter->Source = Source;
            m_splitter->FindNext(PageURL);
            HasNext = m_splitter->HasNext;
            NextURL = m_splitter->NextURL;
        } catch (...) {
            HasNext = false;
            NextURL.clear();
        }
    }

    runItems(items, filled);
    // A title is text to the forum: "&quot;" posted as it stands would show as "&quot;".
    title = html::TextLine(title);
    collectAttachments();
    Body = html::FixLinksAndImages(Body, PageURL, m_clearTags);
    Body = text::ApplyReplacementList(Body, Rule.bodyReplacements);
    Body = text::CleanTags(Body, m_clearTags);
    PreConversionBody = Body;
    if (Rule.bodyFormat == 0)
        Body = html::HtmlToUbb(Body, Rule.ubbFlavour, PageURL);
    Body = text::NormalizeBreaks(Body);
    if (!Rule.skipSynonyms)
        Body = m_synonyms.ApplySynonyms(Body);
}

ArticleExtractor::FurtherPages ArticleExtractor::FollowPages(const model::ProcessingItems& items,
                                                             const PageFetch& fetch)
{
    FurtherPages further;
    std::set<std::string> seen { PageURL };
    while (HasNext && ItemFailure.empty() && seen.insert(NextURL).second) {
        const std::string next = NextURL;
        further.addresses.push_back(next);
        auto page = fetch(next);
        if (!page)
            break;
        Source = std::move(*page);
        model::FormFields ignored;
        Process(items, {}, ignored);
        if (text::isBlank(Body))
            break;
        further.body += Body;
        further.preConversionBody += PreConversionBody;
    }
    return further;
}

void ArticleExtractor::runItems(const model::ProcessingItems& items, model::FormFields& filled)
{
    ItemFailure.clear();
    for (const auto& item : items) {
        // An item that fails ends the run and fails the article: posted without it, the article
        // would not be what the rule makes of it.
        try {
            runItem(item, filled);
        } catch (const std::exception& error) {
            ItemFailure = "处理项“" + item.name + "”出错：" + error.what();
            return;
        }
    }
}

void ArticleExtractor::runItem(const model::ProcessingItem& item, model::FormFields& filled)
{
    if (item.action == 3) {
        QuoteAction quote(item, Source, Tokens, PageURL);
        if (Forum.usesPlugin) {
            std::string unused;
            quote.Apply(unused);
            XmlFragments.push_back(quote.XmlFragment());
        } else {
            for (auto& field : filled) {
                if (field.name == item.fieldName)
                    quote.Apply(field.value);
            }
        }
        return;
    }
    if (item.scope != 0 && item.scope != 1)
        return;
    const bool onTitle = item.scope == 0;
    std::string source;
    if (item.action == 0)
        source = onTitle ? title : Source;
    else if (item.action == 1)
        source = Source;
    else if (item.action == 2)
        source = onTitle ? title : Body;
    auto element = makeElement(item, std::move(source), Tokens, PageURL);
    if (element)
        element->Apply(onTitle ? title : Body);
}

void ArticleExtractor::collectAttachments()
{
    std::vector<std::string> candidates;
    try {
        if (!Rule.attachmentLinkContains.empty())
            CollectAttachLinks(Body, Rule.attachmentLinkContains, candidates);
        if (text::localAttachPassEnabled(Rule.localAttachmentTypes))
            Body = CollectBodyImages(Body, PageURL, text::readLocalAttachTypes(Rule.localAttachmentTypes), candidates);
    } catch (...) {
        // A broken attachment pattern: no candidates from it, no image pass for this page.
    }
    if (candidates.empty())
        return;
    AttachmentFinder paser(Body, cookies, PageURL, Rule.attachmentTypes);
    paser.Candidates = candidates;
    paser.PublishPrefix = Rule.publishUrl;
    paser.RenameAttachments();
    Body = paser.Body;
    for (const auto& line : paser.Attachments.lines())
        Attachments.append(line.substr(0, line.find('`')), line.substr(line.find('`') + 1));
}

} // namespace gw::collect
