/*
 * Looks for an article's title on a forum's board page. The page is fetched with the account's
 * cookies, converted from its charset and searched as plain text, so a title inside other text
 * also counts.
 */
#include "PostCheck.h"

#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/html/ArticlePage.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

std::optional<bool> BoardShowsThread(const TBBSconfig& forum, const std::string& boardId, const std::string& title,
                                     const std::string& cookies)
{
    // A blank title is turned away here, since an empty string would be found in every page.
    if (text::isBlank(forum.PostCheckURL) || text::isBlank(title))
        return std::nullopt;
    const std::string address
        = text::ResolveURL(forum.baseUrl(), text::PlainReplace(forum.PostCheckURL, "{fid}", boardId));
    const FetchedPage fetched = FetchPage(address, cookies, forum.proxy(), true);
    if (!fetched.ok)
        return std::nullopt;
    std::string name = forum.BBSCharSet;
    if (name == charset::kAutoDetect || name.empty())
        charset::DetectCharset(fetched.page, name, charset::CharsetOfContentType(fetched.headers));
    const std::string page = charset::ToLocal(fetched.page, name);
    // A page may print the title as written or with its special characters escaped, so either form
    // counts.
    return page.find(title) != std::string::npos || page.find(html::EscapeHtml(title)) != std::string::npos;
}

} // namespace gw::forum
