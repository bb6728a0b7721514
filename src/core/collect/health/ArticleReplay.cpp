/*
 * Replays a rule on pages already at hand and names the marker that no longer fits. extractList
 * gives a list page's links, replayOptions sets up an article extraction without attachment
 * probes, and failingMarker looks for the first marker pair that fails. An empty string from
 * failingMarker means that no checked marker failed.
 */
#include "ArticleReplay.h"

#include "core/charset/Charset.h"
#include "core/collect/article/ArticleExtractor.h"
#include "core/collect/article/Extraction.h"
#include "core/collect/list/ListWalker.h"
#include "core/collect/scripts/Extension.h"
#include "core/html/Selector.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace gw::collect {

namespace {

bool found(const std::string& pattern, const std::string& page)
{
    text::RegexMatch match;
    // A pattern that does not compile throws text::RegexError, which failingMarker turns into a
    // message.
    return text::Regex::cached(pattern)->search(page, 0, match);
}

std::string excerpt(const std::string& marker)
{
    constexpr std::size_t kLongest = 60;
    if (marker.size() <= kLongest)
        return marker;
    std::size_t end = 0;
    // Moves by whole characters so the cut never splits one: a letter followed by thirty
    // three-byte characters is cut at 61 bytes, not 60. The minimum step of 1 keeps the loop from
    // standing still on a zero length.
    while (end < kLongest && end < marker.size())
        end += std::max<std::size_t>(1, text::utf8SequenceLength(marker, end));
    return marker.substr(0, end) + "…";
}

// The start marker alone, then the pair, so the report names the one that went missing; a
// selector that matches nothing is named as such.
std::string pairFailure(const std::string& label, const std::string& start, const std::string& end,
                        const std::string& page)
{
    // A pair left wholly blank is not in use and so cannot fail.
    if (text::isBlank(start) && text::isBlank(end))
        return {};
    if (html::pairSelects(start, end)) {
        try {
            html::SelectablePage selectable(page);
            // Outer HTML includes the element's own tags, so a matched element with no content
            // still counts as found.
            if (selectable.take(start, html::SelectedAs::OuterHtml).empty())
                return label + "的选择器没有选中内容：" + excerpt(start);
        } catch (const html::SelectorError& error) {
            return label + "的选择器无法使用：" + error.what();
        }
        return {};
    }
    if (!text::isBlank(start) && !found("(?is)" + text::markerPattern(start), page))
        return label + "的起始字符串找不到：" + excerpt(start);
    // The start is known to be present here, so a failing pair points to the end. With markers
    // "<b>" and "</b>" and the page "<b>x", the end is reported.
    if (!text::isBlank(start) && !text::isBlank(end) && !found(text::pairPattern(start, end), page))
        return label + "的结束字符串找不到：" + excerpt(end);
    if (text::isBlank(start) && !found("(?is)" + text::markerPattern(end), page))
        return label + "的结束字符串找不到：" + excerpt(end);
    return {};
}

} // namespace

ExtractionOptions replayOptions(const std::string& listTitle)
{
    ExtractionOptions options;
    options.listTitle = listTitle;
    // extractArticle answers this by clearing the attachment types, so a replay leaves attachments
    // as the page links them.
    options.probeAttachments = false;
    return options;
}

ExtractedList extractList(const model::Rule& rule, const store::SamplePage& page)
{
    ListWalker walker(rule);
    ExtractedList result;
    try {
        // The fields are copied only after loading succeeds, so an exception leaves both the area
        // and the links empty.
        walker.loadFirstPage(page.url, page.page, page.headers);
        result.linkArea = walker.linkArea;
        result.links = walker.links;
    } catch (const std::exception&) {
        // A broken rewrite pattern leaves the list empty, as a collection run would.
    }
    return result;
}

std::string failingMarker(const model::Rule& rule, const model::ProcessingItems& items, const store::SamplePage& page,
                          bool listPage)
{
    // Uses the same charset choice as extractArticle, so markers are searched in the text an
    // extraction would see.
    const std::string local = charset::toLocal(page.page, pageCharset(rule, page));
    try {
        if (listPage)
            return pairFailure("列表起始字符串/列表结束字符串", rule.listStart, rule.listEnd, local);
        std::string failure;
        // A title taken from the list needs no markers on the article page, so its pair is not
        // checked.
        if (!rule.titleFromList)
            failure = pairFailure("标题起始字符串/标题结束字符串", rule.titleStart, rule.titleEnd, local);
        // Title, body and then items: the first failure found is the one reported, and later pairs
        // are not tried.
        if (failure.empty())
            failure = pairFailure("正文开始代码/正文结束代码", rule.bodyStart, rule.bodyEnd, local);
        // Quote items cut their values from the page by their own markers.
        for (const auto& item : items) {
            if (!failure.empty())
                break;
            // Literal items and items of other kinds are passed over, as their markers are not
            // looked for in the page.
            if (item.kind() == model::ItemKind::Quote && !item.literal)
                failure = pairFailure("元素“" + item.name + "”", item.start, item.end, local);
        }
        return failure;
    } catch (const text::RegexError& error) {
        return std::string("标记无法使用：") + error.what();
    }
}

} // namespace gw::collect
