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

TAdesPagePas::TAdesPagePas(std::string page, const text::TSiteInfo& rule)
    : TStringPaser(rule)
    , m_clearTags(text::readClearTagOptions(rule.ClearTagOptions))
    , m_splitter(TCustomDesContentSplash::create(rule))
{
    Source = std::move(page);
}

void TAdesPagePas::Process(const text::TUserResInfos& items, const forum::TPostInfo& postFields,
                           forum::TPostInfo& filled)
{
    Title.clear();
    Body.clear();
    try {
        if (!Rule.UseUrlTitle)
            Title = text::CutAll(Source, Rule.CTitleStart, Rule.CTitleEnd, false, "");
        Body = text::CutAll(Source, Rule.CTextStart, Rule.CTextEnd, Rule.CTextMatchNum, Rule.CTextLinkSign);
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
    Title = html::TextLine(Title);
    collectAttachments();
    Body = html::FixLinksAndImages(Body, PageURL, m_clearTags);
    Body = text::ApplyReplacementList(Body, Rule.CContentRegReplace);
    Body = text::CleanTags(Body, m_clearTags);
    PreConversionBody = Body;
    if (Rule.CArticalUBBCode == 0)
        Body = html::HtmlToUbb(Body, Rule.UbbType, PageURL);
    Body = text::NormalizeBreaks(Body);
    if (!Rule.SkipSynonyms)
        Body = m_synonyms.ApplySynonyms(Body);
}

TAdesPagePas::FurtherPages TAdesPagePas::FollowPages(const text::TUserResInfos& items, const PageFetch& fetch)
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
        forum::TPostInfo ignored;
        Process(items, {}, ignored);
        if (text::isBlank(Body))
            break;
        further.body += Body;
        further.preConversionBody += PreConversionBody;
    }
    return further;
}

void TAdesPagePas::runItems(const text::TUserResInfos& items, forum::TPostInfo& filled)
{
    ItemFailure.clear();
    for (const auto& item : items) {
        // An item that fails ends the run and fails the article: posted without it, the article
        // would not be what the rule makes of it.
        try {
            runItem(item, filled);
        } catch (const std::exception& error) {
            ItemFailure = "处理项“" + item.Name + "”出错：" + error.what();
            return;
        }
    }
}

void TAdesPagePas::runItem(const text::TResInfLib& item, forum::TPostInfo& filled)
{
    if (item.ComputeType == 3) {
        TQuoteElement quote(item, Source, Tokens, PageURL);
        if (Forum.UseServerPlugin) {
            std::string unused;
            quote.Apply(unused);
            XmlFragments.push_back(quote.XmlFragment());
        } else {
            for (auto& field : filled) {
                if (field.Name == item.ValueN)
                    quote.Apply(field.TPVAR);
            }
        }
        return;
    }
    if (item.FanWei != 0 && item.FanWei != 1)
        return;
    const bool title = item.FanWei == 0;
    std::string source;
    if (item.ComputeType == 0)
        source = title ? Title : Source;
    else if (item.ComputeType == 1)
        source = Source;
    else if (item.ComputeType == 2)
        source = title ? Title : Body;
    auto element = makeElement(item, std::move(source), Tokens, PageURL);
    if (element)
        element->Apply(title ? Title : Body);
}

void TAdesPagePas::collectAttachments()
{
    std::vector<std::string> candidates;
    try {
        if (!Rule.CAttachUrlInclude.empty())
            CollectAttachLinks(Body, Rule.CAttachUrlInclude, candidates);
        if (text::localAttachPassEnabled(Rule.CLocalAttachTypes))
            Body = CollectBodyImages(Body, PageURL, text::readLocalAttachTypes(Rule.CLocalAttachTypes), candidates);
    } catch (...) {
        // A broken attachment pattern: no candidates from it, no image pass for this page.
    }
    if (candidates.empty())
        return;
    TTattachPaser paser(Body, Cookies, PageURL, Rule.CAttachMimeType);
    paser.Candidates = candidates;
    paser.PublishPrefix = Rule.CorrURL;
    paser.RenameAttachments();
    Body = paser.Body;
    for (const auto& line : paser.Attachments.lines())
        Attachments.append(line.substr(0, line.find('`')), line.substr(line.find('`') + 1));
}

} // namespace gw::collect
