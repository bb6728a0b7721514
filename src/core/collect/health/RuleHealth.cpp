/*
 * Records what a rule extracts from a page as a sample, and later replays the rule to see whether
 * the result still matches. Taking a sample obtains cookies if the rule needs a login, fetches the
 * page, extracts from it and keeps both page and result. Checking runs the same extraction over
 * the stored pages or over pages fetched again, and the compare functions turn differences into a
 * verdict with a readable detail. Both kinds of check meet in checkOn and differ only in where
 * their pages come from.
 */
#include "RuleHealth.h"

#include "core/charset/Charset.h"
#include "core/forum/WebForms.h"
#include "core/html/ArticleFinder.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"
#include "core/text/UrlResolver.h"
#include "core/text/Utf8.h"

#include <stdexcept>

namespace gw::collect {

namespace {

using store::CheckVerdict;

// Turns a failed fetch into an exception, so that the caller decides what it means: the end of the
// sample or check for a first page, an absent page for a further one.
store::SamplePage fetchPage(const std::string& url, const std::string& cookies, const model::Proxy& proxy)
{
    const forum::FetchedPage fetched = forum::fetchPage(url, cookies, proxy, true);
    if (!fetched.ok)
        throw std::runtime_error("无法取得 " + url + "：" + fetched.error);
    return { url, fetched.headers, fetched.page };
}

// Empty when the rule needs no login; otherwise the browser's cookies take precedence over logging
// in with the rule's form fields.
std::string sourceCookies(const model::Rule& rule)
{
    std::string cookies;
    if (!rule.needsLogin)
        return cookies;
    if (rule.browserCookies) {
        forum::browserCookies(rule.listUrl, cookies);
        return cookies;
    }
    return forum::siteLogin(rule.loginUrl, text::resolveUrl(rule.loginUrl, rule.loginPostUrl),
                            text::NameValueList::fromText(rule.loginFields), rule.proxy())
        .cookies;
}

// Back to the start of the character holding byte i.
std::size_t characterStart(const std::string& text, std::size_t i)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop stops at a lead byte or an
    // ASCII byte. An index at the end of the text comes back unchanged.
    while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

// Cuts up to 30 bytes on each side of a position, moving both ends back to a character start so
// that no character is split. In 200 bytes of ASCII, position 100 gives bytes 70 to 129 with an
// ellipsis on both sides.
std::string around(const std::string& text, std::size_t at)
{
    constexpr std::size_t kContext = 30;
    const std::size_t from = characterStart(text, at > kContext ? at - kContext : 0);
    const std::size_t to = characterStart(text, std::min(text.size(), at + kContext));
    std::string piece = text.substr(from, to - from);
    for (auto& c : piece) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    }
    return (from > 0 ? "…" : "") + piece + (to < text.size() ? "…" : "");
}

// Where two texts part, shown with a little of each side.
std::string difference(const std::string& label, const std::string& was, const std::string& now)
{
    std::size_t i = 0;
    while (i < was.size() && i < now.size() && was[i] == now[i])
        ++i;
    // Different characters can share their first bytes: 日 (E6 97 A5) and 旦 (E6 97 A6) part at byte
    // 2, and stepping back to byte 0 shows both whole. The texts are equal before i, so the index
    // fits both.
    i = characterStart(was, i);
    return label + "：“" + around(was, i) + "” → “" + around(now, i) + "”";
}

// Broken is decided before any difference is described. A blank body or title is broken only if
// the sample had one, so a rule that found no title when sampled does not fail for it now.
SampleCheck compareArticle(const store::RuleSample& sample, const ExtractedArticle& now)
{
    SampleCheck check { sample.id, sample.url, CheckVerdict::Unchanged, {} };
    if (!now.ok())
        return { sample.id, sample.url, CheckVerdict::Broken, "提取出错：" + now.error };
    if (!text::isBlank(sample.body) && text::isBlank(now.body))
        return { sample.id, sample.url, CheckVerdict::Broken, "正文为空" };
    if (!text::isBlank(sample.title) && text::isBlank(now.title))
        return { sample.id, sample.url, CheckVerdict::Broken, "标题为空" };
    std::vector<std::string> changes;
    if (now.title != sample.title)
        changes.push_back(difference("标题", sample.title, now.title));
    if (now.body != sample.body)
        changes.push_back(difference("正文", sample.body, now.body));
    // The sample keeps the followed addresses as joined lines, so the new ones are joined the same
    // way to compare. The detail gives only the two counts, which may be equal while the addresses
    // differ.
    const std::string pages = text::joinLines(now.pagesFollowed);
    if (pages != sample.pagesFollowed) {
        changes.push_back("分页：" + std::to_string(text::splitLines(sample.pagesFollowed).size()) + " → "
                          + std::to_string(now.pagesFollowed.size()));
    }
    if (!changes.empty()) {
        check.verdict = CheckVerdict::Changed;
        check.detail = text::joinLines(changes);
    }
    return check;
}

// No links now is broken only if the sample had some; an empty list that was empty before is
// unchanged.
SampleCheck compareList(const store::RuleSample& sample, const ExtractedList& now)
{
    SampleCheck check { sample.id, sample.url, CheckVerdict::Unchanged, {} };
    const auto was = text::splitLines(sample.links);
    if (now.links.empty() && !was.empty())
        return { sample.id, sample.url, CheckVerdict::Broken, "列表中没有链接" };
    if (now.links.text() == sample.links)
        return check;
    check.verdict = CheckVerdict::Changed;
    check.detail = "链接：" + std::to_string(was.size()) + " → " + std::to_string(now.links.size());
    const std::string nowText = now.links.text();
    for (const auto& line : was) {
        // Names just the first kept line that is gone, cut at the backtick so that the address
        // appears without its link text.
        if (nowText.find(line) == std::string::npos) {
            check.detail += "，不再有 " + line.substr(0, line.find('`'));
            break;
        }
    }
    return check;
}

// Answers requests for further pages from the sample instead of the site. The address must match
// exactly; one that was not stored gives no page.
std::optional<store::SamplePage> storedPage(const store::RuleSample& sample, const std::string& url)
{
    for (const auto& page : sample.pages) {
        if (page.url == url)
            return page;
    }
    return std::nullopt;
}

// Replays the rule on the first page, asking further for the following pages of an article, and
// explains any verdict other than unchanged.
SampleCheck checkOn(const model::Rule& rule, const model::ProcessingItems& items, const store::RuleSample& sample,
                    const store::SamplePage& first, const PageSource& further)
{
    const bool list = sample.kind == "list";
    SampleCheck check = list
        ? compareList(sample, extractList(rule, first))
        : compareArticle(sample, extractArticle(rule, items, first, further, replayOptions(sample.listTitle)));
    if (check.verdict != CheckVerdict::Unchanged) {
        // Markers are tried only after a difference was found, and on the first page only. A
        // change with all markers found keeps its detail as it is.
        if (const std::string marker = failingMarker(rule, items, first, list); !marker.empty())
            check.detail += "\n" + marker;
    }
    // Markers that broke may be mended by the automatic extraction: say whether it finds the article.
    if (check.verdict == CheckVerdict::Broken && !list && !rule.autoContent) {
        const html::FoundArticle found = html::findArticle(charset::toLocal(first.page, pageCharset(rule, first)));
        check.detail += found.found()
            ? "\n自动提取仍能找到正文（" + std::to_string(text::utf8Length(found.text)) + " 个字）：" + found.title
            : "\n自动提取也找不到正文";
    }
    return check;
}

} // namespace

store::RuleSample makeContentSample(const model::Rule& rule, const store::SamplePage& first,
                                    const std::string& listTitle, const ExtractedArticle& article,
                                    std::vector<store::SamplePage> pages)
{
    store::RuleSample sample;
    sample.ruleId = rule.id;
    sample.kind = "content";
    sample.url = first.url;
    sample.listTitle = listTitle;
    sample.title = article.title;
    sample.body = article.body;
    sample.pagesFollowed = text::joinLines(article.pagesFollowed);
    // checkSample replays from the front page, so the first page has to stand before the further
    // ones.
    pages.insert(pages.begin(), first);
    sample.pages = std::move(pages);
    return sample;
}

store::RuleSample makeListSample(const model::Rule& rule, const store::SamplePage& page, const ExtractedList& list)
{
    store::RuleSample sample;
    sample.ruleId = rule.id;
    sample.kind = "list";
    sample.url = page.url;
    // Kept in the same text form that compareList later compares with.
    sample.links = list.links.text();
    sample.pages = { page };
    return sample;
}

store::RuleSample takeSample(const model::Rule& rule, const model::ProcessingItems& items, const std::string& url,
                             const std::string& listTitle, bool listPage)
{
    const std::string cookies = sourceCookies(rule);
    const store::SamplePage first = fetchPage(url, cookies, rule.proxy());
    if (listPage)
        return makeListSample(rule, first, extractList(rule, first));
    std::vector<store::SamplePage> further;
    // Keeps a copy of each further page for the sample while the extraction asks for them. A page
    // that cannot be fetched is reported as absent, so the exception does not pass through
    // extractArticle.
    const PageSource source = [&](const std::string& next) {
        try {
            further.push_back(fetchPage(next, cookies, rule.proxy()));
            return std::optional<store::SamplePage>(further.back());
        } catch (const std::runtime_error&) {
            return std::optional<store::SamplePage>();
        }
    };
    const ExtractedArticle article = extractArticle(rule, items, first, source, replayOptions(listTitle));
    if (!article.ok())
        throw std::runtime_error("提取出错：" + article.error);
    // The source above fills further while extractArticle runs, so it may be moved only now.
    return makeContentSample(rule, first, listTitle, article, std::move(further));
}

SampleCheck checkSample(const model::Rule& rule, const model::ProcessingItems& items, const store::RuleSample& sample)
{
    if (sample.pages.empty())
        return { sample.id, sample.url, CheckVerdict::Broken, "样本没有页面" };
    return checkOn(rule, items, sample, sample.pages.front(),
                   [&](const std::string& url) { return storedPage(sample, url); });
}

// Runs the rule twice, on the stored pages and on fresh ones. A difference on the stored pages can
// only come from the rule or its processing, since the pages are the same; a difference on fresh
// pages alone is put down to the site.
SampleCheck checkSampleLive(const model::Rule& rule, const model::ProcessingItems& items,
                            const store::RuleSample& sample)
{
    const SampleCheck offline = checkSample(rule, items, sample);
    // Starts as broken, so that a failure before the comparison already has its verdict.
    SampleCheck live { sample.id, sample.url, CheckVerdict::Broken, {} };
    try {
        const std::string cookies = sourceCookies(rule);
        const store::SamplePage first = fetchPage(sample.url, cookies, rule.proxy());
        live = checkOn(rule, items, sample, first, [&](const std::string& url) -> std::optional<store::SamplePage> {
            try {
                return fetchPage(url, cookies, rule.proxy());
            } catch (const std::runtime_error&) {
                return std::nullopt;
            }
        });
    } catch (const std::runtime_error& error) {
        // A std::runtime_error from the login, the first fetch or the replay ends here, and the
        // offline result is then left out.
        live.detail = error.what();
        return live;
    }
    if (offline.verdict != CheckVerdict::Unchanged) {
        SampleCheck check = offline;
        check.detail = "规则已改变（保存的页面上）：" + offline.detail;
        // The worse verdict wins: changed offline and broken live gives broken, with both details
        // kept.
        if (live.verdict > offline.verdict)
            check.verdict = live.verdict;
        if (live.verdict != CheckVerdict::Unchanged)
            check.detail += "\n站点上：" + live.detail;
        return check;
    }
    if (live.verdict != CheckVerdict::Unchanged)
        live.detail = "站点已改变：" + live.detail;
    return live;
}

// Relies on the order of the CheckVerdict values, which must rise with severity. Among equally bad
// checks the first one supplies the detail, and the detail is empty when all are unchanged.
store::CheckVerdict worstVerdict(const std::vector<SampleCheck>& checks, std::string& detail)
{
    CheckVerdict worst = CheckVerdict::Unchanged;
    detail.clear();
    for (const auto& check : checks) {
        if (check.verdict > worst) {
            worst = check.verdict;
            detail = check.url + "\n" + check.detail;
        }
    }
    return worst;
}

const char* verdictName(store::CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Unchanged:
        return "unchanged";
    case CheckVerdict::Changed:
        return "changed";
    case CheckVerdict::Broken:
        return "broken";
    }
    // Reached only by a value outside the enumerators.
    return "unchanged";
}

} // namespace gw::collect
