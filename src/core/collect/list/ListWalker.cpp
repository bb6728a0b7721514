#include "ListWalker.h"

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
        const std::string item(text::trimmed(line));
        if (!item.empty() && target.find(text::toAsciiUpper(item)) != std::string::npos)
            return true;
    }
    return false;
}

std::string cleanHref(std::string href)
{
    for (const std::string_view prefix : { "about:blank", "about:tab", "about:" })
        href = text::plainReplace(href, prefix, "", true);
    return href;
}

} // namespace

void ListWalker::init()
{
    m_generator = ListPageSource::create(rule);
    proxy = rule.proxy();
}

bool ListWalker::fetchInto(const std::string& url, bool keepCookies)
{
    const forum::FetchedPage fetched = fetch ? fetch(url, cookies, proxy) : forum::fetchPage(url, cookies, proxy, true);
    responseHeaders = fetched.headers;
    if (keepCookies)
        cookies = fetched.cookies;
    if (!m_generator)
        init();
    // A page cut short or answered with an error is no list page.
    m_generator->source = fetched.ok ? charset::toLocal(fetched.page, charset) : std::string();
    linkArea = m_generator->cutListArea();
    return fetched.ok;
}

void ListWalker::firstPage()
{
    try {
        if (!m_generator)
            init();
        if (rule.needsLogin) {
            if (rule.browserCookies) {
                forum::browserCookies(rule.listUrl, cookies);
            } else {
                rule.loginPostUrl = text::resolveUrl(rule.loginUrl, rule.loginPostUrl);
                const auto login = forum::siteLogin(rule.loginUrl, rule.loginPostUrl,
                                                    text::NameValueList::fromText(rule.loginFields), proxy);
                cookies = login.cookies;
            }
        }
        prepareStart();
        pageUrl = m_fetchUrl;
        const forum::FetchedPage fetched
            = fetch ? fetch(m_fetchUrl, cookies, proxy) : forum::fetchPage(m_fetchUrl, cookies, proxy, true);
        responseHeaders = fetched.headers;
        cookies = fetched.cookies;
        fetchError = fetched.ok ? std::string() : fetched.error;
        if (!fetched.ok) {
            links.clear();
            return;
        }
        loadFirstPage(rule.listUrl, fetched.page, fetched.headers);
    } catch (const std::exception& error) {
        fetchError = error.what();
        links.clear();
    } catch (...) {
        fetchError = "unknown error";
        links.clear();
    }
}

void ListWalker::loadFirstPage(const std::string& url, const std::string& page, const std::string& headers)
{
    if (!m_generator)
        init();
    firstPageSource = page;
    // The first page's declared charset holds for the whole walk; the rule's is not used.
    charset.clear();
    charset::detectCharset(page, charset, charset::charsetOfContentType(headers));
    m_generator->source = charset::toLocal(page, charset);
    linkArea = m_generator->cutListArea();
    extractLinks(url);
}

bool ListWalker::nextPage(std::string& linkArea)
{
    if (!m_generator)
        init();
    if (!m_generator->next())
        return false;
    pageUrl = m_generator->currentUrl;
    fetchInto(m_generator->currentUrl, false);
    extractLinks(m_generator->currentUrl);
    linkArea = this->linkArea;
    return true;
}

void ListWalker::extractLinks(const std::string& baseUrl)
{
    links.clear();
    LinkList found;
    if (const auto document = html::HtmlDocument::loadFragment(linkArea)) {
        for (const auto& element : document->bodyElements()) {
            const std::string tag = element.tagName();
            if ((tag != "A" && tag != "AREA") || !element.hasAttribute("href"))
                continue;
            const std::string text = element.text();
            if (text.empty())
                continue;
            found.addKeepingLongerText(text::resolveUrl(baseUrl, cleanHref(element.attribute("href"))), text);
        }
    }
    for (const auto& link : found.links()) {
        if (containsAnyLine(link.address, rule.linkMustNotContain)
            || !containsAnyLine(link.address, rule.linkMustContain))
            continue;
        links.addKeepingLaterText(text::applyReplacementList(link.address, rule.linkReplacements), link.text);
    }
}

} // namespace gw::collect
