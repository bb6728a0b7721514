#pragma once

#include "core/collect/article/ArticlePaging.h"
#include "core/collect/article/SynonymTable.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/model/ProcessingItem.h"
#include "core/text/NameValueList.h"
#include "core/text/SetText.h"
#include "core/text/TokenList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gw::collect {

// Cuts one article out of its page(s): title, body, post fields from quote items, attachments,
// cleaning and conversion to the posting format, and where the article goes on. It never
// fetches a page itself: the caller gives each further page as the new Source.
class ArticleExtractor final : public PageParser
{
public:
    ArticleExtractor(std::string page, const model::Rule& rule);

    // Runs the extraction on Source; filled fields carry the values quote items produced.
    void process(const model::ProcessingItems& items, const model::FormFields& postFields, model::FormFields& filled);

    // What an article's further pages add to its first.
    struct FurtherPages
    {
        std::string body;
        std::string preConversionBody;
        std::vector<std::string> addresses; // each page asked for, in order
    };
    // Follows the further pages after Process ran on the first: fetch gives a page's local text
    // (nothing ends the pages), which is processed and its body added. A page seen before (a
    // link to itself, any cycle) ends them, as do a page without body and a failed item.
    using PageFetch = std::function<std::optional<std::string>(const std::string& url)>;
    FurtherPages followPages(const model::ProcessingItems& items, const PageFetch& fetch);

    std::string pageUrl; // the article's address, the base of every relative address
    std::string cookies; // of the article fetch; attachments are probed with them
    model::Forum forum;
    text::TokenList tokens;

    std::string title;
    std::string body;
    std::string preConversionBody;
    text::NameValueList attachments { '`' };
    std::vector<std::string> xmlFragments;
    bool hasNext = false;
    std::string nextUrl;
    // Why a processing item failed on the last page ("" when none did): the article is not posted.
    std::string itemFailure;

private:
    void runItems(const model::ProcessingItems& items, model::FormFields& filled);
    void runItem(const model::ProcessingItem& item, model::FormFields& filled);
    void collectAttachments();

    text::ClearTagOptions m_clearTags;
    std::unique_ptr<ArticlePaging> m_splitter;
    SynonymTable m_synonyms;
};

// What a rule's attachment settings let through: nothing asked for, files found (by the link
// rule or the body's pictures), or types named with no way to find a file — nothing would ever
// reach the monitor's queue.
enum class AttachmentSetup { Off, Finds, FindsNothing };
AttachmentSetup attachmentSetupOf(const model::Rule& rule);

} // namespace gw::collect
