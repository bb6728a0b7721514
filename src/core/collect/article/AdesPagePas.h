#pragma once

#include "core/collect/article/ContentSplitters.h"
#include "core/collect/article/TongyiciPaser.h"
#include "core/text/BBSconfig.h"
#include "core/text/ForumRecords.h"
#include "core/text/NameValueList.h"
#include "core/text/ResInfLib.h"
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
class TAdesPagePas final : public TStringPaser
{
public:
    TAdesPagePas(std::string page, const text::TSiteInfo& rule);

    // Runs the extraction on Source; filled fields carry the values quote items produced.
    void Process(const text::TUserResInfos& items, const forum::TPostInfo& postFields, forum::TPostInfo& filled);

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
    FurtherPages FollowPages(const text::TUserResInfos& items, const PageFetch& fetch);

    std::string PageURL; // the article's address, the base of every relative address
    std::string Cookies; // of the article fetch; attachments are probed with them
    forum::TBBSconfig Forum;
    text::TokenList Tokens;

    std::string Title;
    std::string Body;
    std::string PreConversionBody;
    text::NameValueList Attachments { '`' };
    std::vector<std::string> XmlFragments;
    bool HasNext = false;
    std::string NextURL;
    // Why a processing item failed on the last page ("" when none did): the article is not posted.
    std::string ItemFailure;

private:
    void runItems(const text::TUserResInfos& items, forum::TPostInfo& filled);
    void runItem(const text::TResInfLib& item, forum::TPostInfo& filled);
    void collectAttachments();

    text::ClearTagOptions m_clearTags;
    std::unique_ptr<TCustomDesContentSplash> m_splitter;
    TTongyiciPaser m_synonyms;
};

} // namespace gw::collect
