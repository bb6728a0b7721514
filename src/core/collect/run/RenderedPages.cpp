/*
 * Lets pages come from a browser that runs their scripts instead of from a plain request. One
 * function renders a URL and reshapes the answer into the FetchedPage that a fetch would give,
 * another installs it as a ListWalker's fetch hook, and a third creates the browser. Cookies
 * travel as text, into the render and back out merged.
 */
#include "RenderedPages.h"

#include "core/net/CookieJar.h"
#include "core/net/HttpClient.h"
#include "core/store/TaskSettings.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"

namespace gw::collect {

forum::FetchedPage renderedPage(net::Browser& browser, const model::Rule& rule, const std::string& url,
                                const std::string& cookies, std::function<bool()> stopped)
{
    const net::RenderedPage rendered
        = browser.render({ url, cookies, rule.renderWait, rule.renderLimit(), std::move(stopped) });
    forum::FetchedPage page;
    page.ok = rendered.ok;
    page.error = rendered.error;
    // A failed render returns with just ok and error set, so callers must test ok before they use
    // the page, headers or cookies.
    if (!rendered.ok)
        return page;
    // The document is the browser's now, in UTF-8, whatever the site declared.
    page.page = text::regexReplace(R"((?i)(<meta[^>]*charset\s*=\s*["']?)[-\w]+)", rendered.html, "${1}utf-8", true);
    page.headers = "Content-Type: text/html; charset=utf-8";
    // The jar starts from the cookies passed in and the browser's lines are applied on top, so a
    // cookie the browser does not mention is kept.
    net::CookieJar jar = net::CookieJar::fromText(cookies);
    for (const std::string& line : text::splitLines(rendered.cookies)) {
        if (!text::trimmed(line).empty())
            jar.applySetCookie(line);
    }
    page.cookies = jar.text();
    return page;
}

void renderListsWith(ListWalker& walker, std::shared_ptr<net::Browser> browser)
{
    // The hook owns a copy of the rule and a share of the browser, so it outlives the caller's
    // own; a later change to walker.rule does not reach it. The proxy argument goes unused because
    // browserFor() sets the proxy for the browser as a whole.
    walker.fetch = [browser = std::move(browser), rule = walker.rule](const std::string& url,
                                                                      const std::string& cookies, const model::Proxy&) {
        return renderedPage(*browser, rule, url, cookies);
    };
}

std::shared_ptr<net::Browser> browserFor(const model::Rule& rule)
{
    return std::make_shared<net::Browser>(
        net::Browser::Options { rule.proxy(), net::HttpClient::kDefaultUserAgent, store::chromiumPath() });
}

} // namespace gw::collect
