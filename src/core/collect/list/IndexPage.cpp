/*
 * Walks the pages of a list and collects the links that pass the rule's filters. FirstPage logs in
 * if needed, fetches the start page and fixes the charset; each NextPage call then asks the
 * generator for an address and loads it with the same cookies and charset. Every loaded page goes
 * into the generator's Source, from which the list area is cut and, for the next-page marker kind,
 * the following address is found. Links holds the current page only.
 */
#include "IndexPage.h"

#include "core/charset/Charset.h"
#include "core/forum/WebForms.h"
#include "core/html/HtmlDocument.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/NameValueList.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <algorithm>

namespace gw::collect {

namespace {

// True when the address contains one of the non-blank lines (compared in upper case).
bool containsAnyLine(const std::string& address, const std::string& lines)
{
    const std::string target = text::toAsciiUpper(address);
    for (const auto& line : text::splitLines(lines)) {
        // Blank lines are skipped, since an empty string would be found in every address. A list
        // with no other lines therefore matches nothing.
        const std::string item(text::trimmed(line));
        if (!item.empty() && target.find(text::toAsciiUpper(item)) != std::string::npos)
            return true;
    }
    return false;
}

std::string cleanHref(std::string href)
{
    // The longer prefixes go first: with "about:" removed first, "about:blank#top" would become
    // "blank#top" instead of "#top".
    for (const std::string_view prefix : { "about:blank", "about:tab", "about:" })
        href = text::PlainReplace(href, prefix, "", true);
    return href;
}

} // namespace

void ListWalker::Init()
{
    m_generator = ListPageSource::create(Rule);
    Proxy = Rule.proxy();
}

bool ListWalker::fetchInto(const std::string& url, bool keepCookies)
{
    const forum::FetchedPage fetched = forum::FetchPage(url, cookies, Proxy, true);
    ResponseHeaders = fetched.headers;
    if (keepCookies)
        cookies = fetched.cookies;
    // The page is stored in the generator, so one has to exist by now.
    if (!m_generator)
        Init();
    // A page cut short or answered with an error is no list page.
    m_generator->Source = fetched.ok ? charset::ToLocal(fetched.page, Charset) : std::string();
    LinkArea = m_generator->CutListArea();
    return fetched.ok;
}

// Any exception, including a bad page number thrown while the generator is created, ends in an
// empty Links; the caller gets no other sign of failure.
void ListWalker::FirstPage()
{
    try {
        // Init also sets Proxy, which the login and the fetch below use.
        if (!m_generator)
            Init();
        if (Rule.needsLogin) {
            if (Rule.browserCookies) {
                forum::BrowserCookies(Rule.listUrl, cookies);
            } else {
                Rule.loginPostUrl = text::ResolveURL(Rule.loginUrl, Rule.loginPostUrl);
                const auto login = forum::SiteLogin(Rule.loginUrl, Rule.loginPostUrl,
                                                    text::NameValueList::fromText(Rule.loginFields), Proxy);
                cookies = login.cookies;
            }
        }
        PrepareStart();
        PageURL = m_fetchUrl;
        const forum::FetchedPage fetched = forum::FetchPage(m_fetchUrl, cookies, Proxy, true);
        ResponseHeaders = fetched.headers;
        cookies = fetched.cookies;
        if (!fetched.ok) {
            Links.clear();
            return;
        }
        // Relative links are resolved against the rule's list address, even if another address was
        // fetched.
        LoadFirstPage(Rule.listUrl, fetched.page, fetched.headers);
    } catch (...) {
        Links.clear();
    }
}

void ListWalker::LoadFirstPage(const std::string& url, const std::string& page, const std::string& headers)
{
    if (!m_generator)
        Init();
    FirstPageSource = page;
    // The first page's declared charset holds for the whole walk; the rule's is not used.
    Charset.clear();
    charset::DetectCharset(page, Charset, charset::CharsetOfContentType(headers));
    m_generator->Source = charset::ToLocal(page, Charset);
    LinkArea = m_generator->CutListArea();
    ExtractLinks(url);
}

// True means that a next address existed, not that its page loaded: a failed fetch leaves an empty
// source and still returns true.
bool ListWalker::NextPage(std::string& linkArea)
{
    if (!m_generator)
        Init();
    if (!m_generator->Next())
        return false;
    PageURL = m_generator->CurrentURL;
    fetchInto(m_generator->CurrentURL, false);
    ExtractLinks(m_generator->CurrentURL);
    linkArea = LinkArea;
    return true;
}

// Works in two passes, because replacements can make different addresses equal. Within the page
// the longer text of a repeated address wins, so "More" gives way to a full title; after filtering
// and replacing, the later text wins.
void ListWalker::ExtractLinks(const std::string& baseUrl)
{
    Links.clear();
    LinkList found;
    if (const auto document = html::HtmlDocument::loadFragment(LinkArea)) {
        for (const auto& element : document->bodyElements()) {
            const std::string tag = element.tagName();
            if ((tag != "A" && tag != "AREA") || !element.hasAttribute("href"))
                continue;
            const std::string text = element.text();
            // A link without text, such as one around an image, is passed over.
            if (text.empty())
                continue;
            found.addKeepingLongerText(text::ResolveURL(baseUrl, cleanHref(element.attribute("href"))), text);
        }
    }
    for (const auto& link : found.links()) {
        // The exclusion is tested first and wins over a match in linkMustContain. A blank
        // linkMustContain matches nothing and so lets no link through.
        if (containsAnyLine(link.address, Rule.linkMustNotContain)
            || !containsAnyLine(link.address, Rule.linkMustContain))
            continue;
        Links.addKeepingLaterText(text::ApplyReplacementList(link.address, Rule.linkReplacements), link.text);
    }
}

} // namespace gw::collect
