#include "PostCheck.h"

#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

namespace {

// A title as a page writes it between tags.
std::string escaped(const std::string& title)
{
    std::string out;
    for (const char c : title) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<bool> BoardShowsThread(const TBBSconfig& forum, const std::string& boardId, const std::string& title,
                                     const std::string& cookies)
{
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
    return page.find(title) != std::string::npos || page.find(escaped(title)) != std::string::npos;
}

} // namespace gw::forum
