#pragma once

#include "core/collect/list/ListPageSource.h"

#include <optional>
#include <string>

namespace gw::collect {

// Finds an article's next page: the has-next flag and the next address.
class ArticlePaging : public PageParser
{
public:
    using PageParser::PageParser;
    virtual void findNext(const std::string& articleUrl) = 0;

    std::string articleUrl;
    bool hasNext = false;
    std::string nextUrl;

    // The splitter for the rule's CPageType; null for 0.
    static std::unique_ptr<ArticlePaging> create(const model::Rule& rule);
};

// CPageType 1: a next-page link cut from the page with markers.
class NextPageByMarkers final : public ArticlePaging
{
public:
    using ArticlePaging::ArticlePaging;
    void findNext(const std::string& articleUrl) override;
};

// CPageType 2: numbered page addresses built from the article's own address. Pages run from
// CTextPageFrom up to, not including, CTextPageTo.
class NextPageByCounter final : public ArticlePaging
{
public:
    using ArticlePaging::ArticlePaging;
    void findNext(const std::string& articleUrl) override;

private:
    std::string m_counter;
    int m_calls = 0;
};

} // namespace gw::collect
