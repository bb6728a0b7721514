#pragma once

#include "FieldTable.h"
#include "Proxy.h"

#include <chrono>
#include <span>
#include <string>

namespace gw::model {

// A collection rule: one row of SiteList. Fields keep their column names and declared order.
// How a rule finds an article's further pages (stored as CPageType).
enum class PagingKind { None, ByMarkers, ByCounter };

struct Rule
{
    int id = 0;
    std::string title;
    std::string listUrl;
    bool needsLogin = false;
    std::string loginUrl;
    bool browserCookies = false;
    std::string charset;
    int urlType = 0;
    std::string listFrameName;
    std::string proxyHost;
    std::string proxyPort;
    std::string proxyUser;
    std::string proxyPassword;
    int categoryId = 0;
    int forumId = 0;
    int boardId = 0;
    std::string remark;
    std::string listStart;
    std::string listEnd;
    std::string linkMustContain;
    std::string linkMustNotContain;
    std::string scriptLinkBase;
    std::string scriptLinkStart;
    std::string scriptLinkEnd;
    int listPaging = 0;
    std::string listNextStart;
    std::string listNextEnd;
    std::string listBatchUrl;
    std::string listBatchFrom;
    std::string listBatchTo;
    std::string listAddresses;
    std::string titleStart;
    std::string titleEnd;
    std::string bodyStart;
    std::string bodyEnd;
    int bodyFormat = 0;
    bool bodyRepeats = false;
    std::string bodyJoiner;
    int articlePaging = 0; // see pagingKind()
    std::string articleNextStart;
    std::string articleNextEnd;
    std::string articleBatchBase;
    std::string pageUrlPattern;
    std::string articlePageFrom;
    std::string articlePageTo;
    std::string articlePageList;
    std::string attachmentLinkContains;
    std::string attachmentTypes;
    std::string attachmentFolder;
    std::string ftpHost;
    std::string ftpPort;
    std::string ftpUser;
    std::string ftpPassword;
    std::string ftpFolder;
    std::string publishUrl;
    std::string loginPostUrl;
    std::string loginFields;
    int ubbFlavour = 0;
    bool titleFromList = false;
    std::string clearTags;
    std::string localAttachmentTypes;
    std::string titleReplacements;
    std::string bodyReplacements;
    std::string linkReplacements;
    std::string titleScripts;
    std::string bodyScripts;
    bool makeOriginal = false;
    // Synonyms are replaced unless the rule switches them off.
    bool skipSynonyms = false;
    // The body (and, unless titleFromList, the title) found by the page's shape instead of markers.
    bool autoContent = false;
    // An article whose near copy was posted to the forum lately is not posted again.
    bool skipSimilar = false;
    // Pages a headless browser shows once their scripts ran: 0 none, 1 list pages, 2 article
    // pages, 3 both; what to wait for (a CSS selector, empty: the page settled) and how long.
    int render = 0;
    std::string renderWait;
    int renderTimeout = 0; // seconds, 0 for the default of 20
    bool rendersLists() const { return (render & 1) != 0; }
    bool rendersArticles() const { return (render & 2) != 0; }
    std::chrono::seconds renderLimit() const { return std::chrono::seconds(renderTimeout > 0 ? renderTimeout : 20); }

    Proxy proxy() const { return { proxyHost, proxyPort, proxyUser, proxyPassword }; }
    bool operator==(const Rule&) const = default;

    PagingKind pagingKind() const
    {
        return articlePaging == 1 ? PagingKind::ByMarkers
            : articlePaging == 2  ? PagingKind::ByCounter
                                  : PagingKind::None;
    }

    // Every field above, in declared order.
    static std::span<const FieldDesc<Rule>> fields();
};

} // namespace gw::model
