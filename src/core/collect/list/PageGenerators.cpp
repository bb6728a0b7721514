#include "PageGenerators.h"

#include "core/html/HtmlEntities.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <charconv>
#include <stdexcept>

namespace gw::collect {

namespace {

int decimal(const std::string& text, const char* what)
{
    const std::string_view digits = text::trimmed(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole trimmed text must be one int: " 12 " gives 12, while "12a", "+3", an empty text
    // and a value too large for int all throw.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        throw std::runtime_error(std::string(what) + " is not a whole number: \"" + text + "\"");
    return value;
}

} // namespace

std::string TStringPaser::CutListArea() const
{
    return text::CutBetween(Source, Rule.ListStartStr, Rule.ListEndtStr, true);
}

std::unique_ptr<TGetFromSourceHtml> TGetFromSourceHtml::create(const text::TSiteInfo& rule)
{
    // Any type other than 1, 2 or 3 is treated as a single page.
    switch (rule.ListPageType) {
    case 1:
        return std::make_unique<TFromHtml>(rule);
    case 2:
        // A bad end value would repeat the start page for ever: refused like a bad start value.
        return std::make_unique<TBatchSetPageUrl>(rule,
                                                  decimal(rule.ListURLBachAppendStartCode, "the first page number"),
                                                  decimal(rule.ListURLBachAppendEndCode, "the last page number"));
    case 3:
        return std::make_unique<TCustomBatch>(rule);
    default:
        return std::make_unique<TSinglePage>(rule);
    }
}

bool TFromHtml::MakeAddress(std::string& address)
{
    text::RegexMatch match;
    const std::string pattern
        = text::QuoteLiteral(Rule.ListNextPageStartCode) + "(.*?)" + text::QuoteLiteral(Rule.ListNextPageEndCode);
    if (!text::Regex::cached(pattern)->search(Source, 0, match))
        return false;
    const std::string link = html::StripTags(match.group(1));
    if (text::isBlank(link))
        return false;
    address = text::ResolveURL(Rule.SURL, link);
    return true;
}

bool TFromHtml::Next()
{
    // A local address keeps CurrentURL unchanged when no link is found.
    std::string address;
    if (!MakeAddress(address))
        return false;
    CurrentURL = address;
    Produced.push_back(address);
    ++Position;
    return true;
}

TBatchSetPageUrl::TBatchSetPageUrl(const text::TSiteInfo& rule, int start, int end)
    : TGetFromSourceHtml(rule)
    , m_counter(start)
    , m_end(end)
{
    MultiPage = true;
}

bool TBatchSetPageUrl::MakeAddress(std::string& address)
{
    address = text::PlainReplace(Rule.ListURLBachAppendURL, "{page}", std::to_string(m_counter), true);
    return true;
}

// Counting 2 to 4 gives 2, 3, 4, 4 and 3 to 1 gives 3, 2, 1, 1. It never returns false, so the
// caller has to decide when to stop.
bool TBatchSetPageUrl::Next()
{
    MakeAddress(CurrentURL);
    Produced.push_back(CurrentURL);
    ++Position;
    if (m_counter < m_end)
        ++m_counter;
    else if (m_counter > m_end)
        --m_counter;
    return true;
}

TCustomBatch::TCustomBatch(const text::TSiteInfo& rule)
    : TGetFromSourceHtml(rule)
    , m_lines(text::splitLines(rule.HMURLBach))
{
    // One line alone is no batch, because Next starts at the second line: "a", "b", "c" gives "b",
    // "c" and then false.
    MultiPage = m_lines.size() > 1;
}

// This only reads the current line; Next moves on, so calling it alone repeats the same address.
bool TCustomBatch::MakeAddress(std::string& address)
{
    if (m_next >= m_lines.size())
        return false;
    address = m_lines[m_next];
    return true;
}

bool TCustomBatch::Next()
{
    if (!MakeAddress(CurrentURL))
        return false;
    Produced.push_back(CurrentURL);
    ++m_next;
    ++Position;
    return true;
}

} // namespace gw::collect
