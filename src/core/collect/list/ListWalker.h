#pragma once

#include "core/forum/WebForms.h"

#include "core/collect/list/LinkList.h"
#include "core/collect/list/ListPageSource.h"
#include "core/model/Proxy.h"
#include "core/model/Rule.h"

#include <functional>
#include <memory>
#include <string>

namespace gw::collect {

// Walks a rule's list pages: the first page at SURL, then one further page per call, each time
// cutting the link area, turning its links into absolute article addresses with their texts,
// filtering and rewriting them. The cookies and the charset of the first page hold for the walk.
class ListWalker
{
public:
    explicit ListWalker(const model::Rule& rule)
        : rule(rule)
    {
    }
    virtual ~ListWalker() = default;
    ListWalker(const ListWalker&) = delete;
    ListWalker& operator=(const ListWalker&) = delete;

    // Chooses the page generator. Throws std::runtime_error for a batch range that is not
    // made of whole numbers.
    virtual void init();
    // Fetches SURL (after a source-site login when the rule asks for one) and fills Links.
    // Errors are swallowed: the caller judges by the number of links.
    void firstPage();
    // The first page as given rather than fetched: its charset, link area and links.
    void loadFirstPage(const std::string& url, const std::string& page, const std::string& headers);
    // The next list page: false when there is none. A broken rewrite pattern raises
    // text::RegexError.
    virtual bool nextPage(std::string& linkArea);
    virtual void extractLinks(const std::string& baseUrl);
    virtual void prepareStart() { m_fetchUrl = rule.listUrl; }

    model::Rule rule;
    model::Proxy proxy;
    // How a list page is had: fetched (the default), or rendered by a browser.
    std::function<forum::FetchedPage(const std::string& url, const std::string& cookies, const model::Proxy& proxy)>
        fetch;
    std::string pageUrl; // of the list page fetched last
    std::string cookies;
    std::string responseHeaders;
    std::string charset;
    std::string linkArea;
    std::string firstPageSource; // the first page as the site sent it, for the editor's code view
    std::string fetchError; // why the first page did not come ("" when it did)
    LinkList links;

private:
    bool fetchInto(const std::string& url, bool keepCookies);

    std::unique_ptr<ListPageSource> m_generator;
    std::string m_fetchUrl;
};

} // namespace gw::collect
