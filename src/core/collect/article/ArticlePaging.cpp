#include "ArticlePaging.h"

#include "core/html/HtmlEntities.h"
#include "core/html/Selector.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <charconv>

namespace gw::collect {

namespace {

std::optional<int> decimal(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::unique_ptr<ArticlePaging> ArticlePaging::create(const model::Rule& rule)
{
    switch (rule.pagingKind()) {
    case model::PagingKind::ByMarkers:
        return std::make_unique<NextPageByMarkers>(rule);
    case model::PagingKind::ByCounter:
        return std::make_unique<NextPageByCounter>(rule);
    case model::PagingKind::None:
        break;
    }
    return nullptr;
}

void NextPageByMarkers::findNext(const std::string& articleUrl)
{
    this->articleUrl = articleUrl;
    const std::string link = html::pairSelects(rule.articleNextStart, rule.articleNextEnd)
        ? html::SelectablePage(source).take(rule.articleNextStart, html::SelectedAs::Link)
        : html::stripTags(text::cutBetween(source, rule.articleNextStart, rule.articleNextEnd, false));
    hasNext = !text::isBlank(link);
    nextUrl = hasNext ? text::resolveUrl(articleUrl, text::trimmed(link)) : std::string();
}

void NextPageByCounter::findNext(const std::string& articleUrl)
{
    this->articleUrl = articleUrl;
    std::string basePart;
    const auto token = rule.articleBatchBase.find("{BaseURL}");
    if (token != std::string::npos) {
        const std::string pattern = text::quoteLiteral(rule.articleBatchBase.substr(0, token)) + "(.*?)"
            + text::quoteLiteral(rule.articleBatchBase.substr(token + 9));
        text::RegexMatch match;
        if (text::Regex::cached(pattern)->search(articleUrl, 0, match))
            basePart = match.group(1);
    }
    const std::string page = m_calls == 0 ? rule.articlePageFrom : m_counter;
    const std::string before = m_calls == 0 ? std::string() : m_counter;
    std::string address = text::plainReplace(rule.pageUrlPattern, "{BaseURL}", basePart, true);
    address = text::plainReplace(address, "{page}", page, true);

    // Step the counter towards the last value.
    m_counter = page;
    const auto current = decimal(page);
    const auto last = decimal(rule.articlePageTo);
    if (current && last) {
        if (*current < *last)
            m_counter = std::to_string(*current + 1);
        else if (*current > *last)
            m_counter.clear();
    }
    const bool stuck = m_calls > 0 && m_counter == before;
    ++m_calls;
    // A counter that did not move has reached the last value, which is not itself a page.
    if (stuck || (m_calls == 1 && current && last && *current >= *last)) {
        hasNext = false;
        nextUrl.clear();
        return;
    }
    hasNext = true;
    nextUrl = text::resolveUrl(articleUrl, address);
}

} // namespace gw::collect
