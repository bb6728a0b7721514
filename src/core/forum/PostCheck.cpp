#include "PostCheck.h"

#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/html/HtmlDocument.h"
#include "core/html/HtmlElement.h"
#include "core/html/HtmlEntities.h"
#include "core/net/UrlEncoding.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <algorithm>
#include <set>

namespace gw::forum {

namespace {

bool showsTitle(const std::string& page, const std::string& title)
{
    return page.find(title) != std::string::npos || page.find(html::escapeHtml(title)) != std::string::npos;
}

// The board's link to its next page: marked as such by class (Discuz "nxt", PhpWind
// "pages_next") or by its words.
std::string nextPageLink(const std::string& page, const std::string& pageUrl)
{
    const auto document = html::HtmlDocument::loadPage(page);
    if (!document)
        return {};
    for (const auto& element : document->elements()) {
        if (element.tagName() != "A" || !element.hasAttribute("href"))
            continue;
        const std::string classes = text::toAsciiLower(element.attribute("class"));
        const std::string words(text::trimmed(element.text()));
        if (classes.find("nxt") != std::string::npos || classes.find("next") != std::string::npos
            || words.starts_with("下一页") || words == "下页" || text::toAsciiLower(words).starts_with("next"))
            return text::resolveUrl(pageUrl, element.attribute("href"));
    }
    return {};
}

// Every date a page shows is before the given day: the threads there are older than the try.
bool allDatesBefore(const std::string& page, const std::string& day)
{
    bool any = false;
    bool newer = false;
    text::Regex::cached(R"((\d{4})-(\d{1,2})-(\d{1,2}))")->forEachMatch(page, [&](const text::RegexMatch& m) {
        const auto two = [](std::string_view digits) {
            return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
        };
        const std::string date = std::string(m.group(1)) + "-" + two(m.group(2)) + "-" + two(m.group(3));
        any = true;
        newer = newer || date >= day;
        return !newer;
    });
    return any && !newer;
}

} // namespace

std::optional<bool> boardShowsThread(const model::Forum& forum, const std::string& boardId, const std::string& title,
                                     const std::string& cookies, const std::string& since, int maxPages)
{
    if (text::isBlank(forum.postCheckUrl) || text::isBlank(title))
        return std::nullopt;
    std::string pattern = text::plainReplace(forum.postCheckUrl, "{fid}", boardId);
    if (pattern.find("{title}") != std::string::npos) {
        const std::string charsetName = forum.charset == charset::kAutoDetect ? "UTF-8" : forum.charset;
        pattern = text::plainReplace(pattern, "{title}", net::urlEncode(charset::fromLocal(title, charsetName)));
    }
    const bool numbered = pattern.find("{page}") != std::string::npos;
    const std::string day = since.substr(0, 10);
    std::string address = text::resolveUrl(forum.baseUrl(), text::plainReplace(pattern, "{page}", "1"));
    std::string charsetName = forum.charset;
    std::set<std::string> seen;
    std::string previous;
    for (int number = 1; number <= maxPages && !address.empty() && seen.insert(address).second; ++number) {
        const FetchedPage fetched = fetchPage(address, cookies, forum.proxy(), true);
        if (!fetched.ok)
            return std::nullopt;
        if (charsetName == charset::kAutoDetect || charsetName.empty())
            charset::detectCharset(fetched.page, charsetName, charset::charsetOfContentType(fetched.headers));
        const std::string page = charset::toLocal(fetched.page, charsetName);
        if (showsTitle(page, title))
            return true;
        // A board past its last page shows the last one again.
        if (page == previous)
            break;
        previous = page;
        if (day.size() == 10 && allDatesBefore(page, day))
            break;
        address = numbered
            ? text::resolveUrl(forum.baseUrl(), text::plainReplace(pattern, "{page}", std::to_string(number + 1)))
            : nextPageLink(page, address);
    }
    return false;
}

} // namespace gw::forum
