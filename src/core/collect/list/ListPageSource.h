#pragma once

#include "core/model/Rule.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::collect {

// Cuts text out of a page with a rule; the base of the list-page and article readers.
class PageParser
{
public:
    explicit PageParser(const model::Rule& rule)
        : rule(rule)
    {
    }
    virtual ~PageParser() = default;

    // The link area, both markers included; empty when they do not match.
    std::string cutListArea() const;

    std::string source;
    std::string result;
    model::Rule rule;
};

// The list-page address generators, chosen by ListPageType.
class ListPageSource : public PageParser
{
public:
    using PageParser::PageParser;

    // Moves to the next list page; false when there is none.
    virtual bool next() = 0;
    virtual bool makeAddress(std::string& address) = 0;
    virtual bool previous() { return false; }

    std::string currentUrl;
    int position = 0;
    bool multiPage = false;
    std::vector<std::string> produced;

    // Throws std::runtime_error for a batch range that is not made of decimal numbers.
    static std::unique_ptr<ListPageSource> create(const model::Rule& rule);
};

// ListPageType 0: one page only.
class SinglePage final : public ListPageSource
{
public:
    using ListPageSource::ListPageSource;
    bool next() override { return false; }
    bool makeAddress(std::string&) override { return false; }
};

// ListPageType 1: the next-page link found in the current page, resolved against SURL.
class NextPageFromMarkers final : public ListPageSource
{
public:
    using ListPageSource::ListPageSource;
    bool next() override;
    bool makeAddress(std::string& address) override;
};

// ListPageType 2: "{page}" counted from the start value to the end value, either way; the end
// page repeats once reached.
class UrlBatch final : public ListPageSource
{
public:
    UrlBatch(const model::Rule& rule, int start, int end);
    bool next() override;
    bool makeAddress(std::string& address) override;

private:
    int m_counter;
    int m_end;
};

// ListPageType 3: the lines of HMURLBach after the first.
class CustomBatch final : public ListPageSource
{
public:
    explicit CustomBatch(const model::Rule& rule);
    bool next() override;
    bool makeAddress(std::string& address) override;

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 1;
};

} // namespace gw::collect
