/*
 * Produces the addresses of a list's pages, one class for each way of paging, and cuts the list
 * area out of the current page. create picks the class from the rule; next then moves to the
 * following address, records it in produced and counts position up. For paging by markers, source
 * must hold the page just loaded before next is called, because the address is read from it.
 */
#include "ListPageSource.h"

#include "core/html/HtmlEntities.h"
#include "core/html/Selector.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <charconv>
#include <stdexcept>

namespace gw::collect {

namespace {

// Accepts a whole number with blanks around it and nothing else: " 7 " gives 7, while "12a" stops
// before the end and throws, as do an empty text and a number too large for int.
int decimal(const std::string& text, const char* what)
{
    const std::string_view digits = text::trimmed(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error(std::string(what) + " is not a whole number: \"" + text + "\"");
    return value;
}

} // namespace

std::string PageParser::cutListArea() const
{
    // The rule's pair may be a selector or two text markers. Selected elements are joined by line
    // breaks; a marker cut keeps the markers.
    if (html::pairSelects(rule.listStart, rule.listEnd))
        return html::SelectablePage(source).take(rule.listStart, html::SelectedAs::OuterHtml, "\n");
    return text::cutBetween(source, rule.listStart, rule.listEnd, true);
}

std::unique_ptr<ListPageSource> ListPageSource::create(const model::Rule& rule)
{
    switch (rule.listPaging) {
    case 1:
        return std::make_unique<NextPageFromMarkers>(rule);
    case 2:
        // A bad end value would repeat the start page for ever: refused like a bad start value.
        return std::make_unique<UrlBatch>(rule, decimal(rule.listBatchFrom, "the first page number"),
                                          decimal(rule.listBatchTo, "the last page number"));
    case 3:
        return std::make_unique<CustomBatch>(rule);
    // Any other paging value is treated as a single page.
    default:
        return std::make_unique<SinglePage>(rule);
    }
}

bool NextPageFromMarkers::makeAddress(std::string& address)
{
    std::string link;
    if (html::pairSelects(rule.listNextStart, rule.listNextEnd)) {
        link = html::SelectablePage(source).take(rule.listNextStart, html::SelectedAs::Link);
    } else {
        text::RegexMatch match;
        // The markers are quoted, so their special characters count as plain text. The lazy group
        // ends at the nearest end marker: with "next:" and ";", the text "next:/p2;x;" gives
        // "/p2".
        const std::string pattern
            = text::quoteLiteral(rule.listNextStart) + "(.*?)" + text::quoteLiteral(rule.listNextEnd);
        if (!text::Regex::cached(pattern)->search(source, 0, match))
            return false;
        link = html::stripTags(match.group(1));
    }
    if (text::isBlank(link))
        return false;
    address = text::resolveUrl(rule.listUrl, link);
    return true;
}

bool NextPageFromMarkers::next()
{
    // A local address keeps currentUrl as it was when no next link is found.
    std::string address;
    if (!makeAddress(address))
        return false;
    currentUrl = address;
    produced.push_back(address);
    ++position;
    return true;
}

UrlBatch::UrlBatch(const model::Rule& rule, int start, int end)
    : ListPageSource(rule)
    , m_counter(start)
    , m_end(end)
{
    multiPage = true;
}

bool UrlBatch::makeAddress(std::string& address)
{
    address = text::plainReplace(rule.listBatchUrl, "{page}", std::to_string(m_counter), true);
    return true;
}

// Counts towards m_end in either direction: 3 to 1 gives 3, 2, 1. At m_end the counter stays and
// next still returns true, so the caller has to limit the walk.
bool UrlBatch::next()
{
    makeAddress(currentUrl);
    produced.push_back(currentUrl);
    ++position;
    if (m_counter < m_end)
        ++m_counter;
    else if (m_counter > m_end)
        --m_counter;
    return true;
}

CustomBatch::CustomBatch(const model::Rule& rule)
    : ListPageSource(rule)
    , m_lines(text::splitLines(rule.listAddresses))
{
    multiPage = m_lines.size() > 1;
}

// Reads the line at m_next without moving on; next advances only after the address was recorded.
bool CustomBatch::makeAddress(std::string& address)
{
    if (m_next >= m_lines.size())
        return false;
    address = m_lines[m_next];
    return true;
}

bool CustomBatch::next()
{
    if (!makeAddress(currentUrl))
        return false;
    produced.push_back(currentUrl);
    ++m_next;
    ++position;
    return true;
}

} // namespace gw::collect
