#pragma once

#include "core/text/SiteInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::collect {

// Cuts text out of a page with a rule; the base of the list-page and article readers.
class TStringPaser
{
public:
    explicit TStringPaser(const text::TSiteInfo& rule)
        : Rule(rule)
    {
    }
    virtual ~TStringPaser() = default;

    // The link area, both markers included; empty when they do not match.
    std::string CutListArea() const;

    std::string Source;
    std::string Result;
    text::TSiteInfo Rule;
};

// The list-page address generators, chosen by ListPageType.
class TGetFromSourceHtml : public TStringPaser
{
public:
    using TStringPaser::TStringPaser;

    // Moves to the next list page; false when there is none.
    virtual bool Next() = 0;
    virtual bool MakeAddress(std::string& address) = 0;
    virtual bool Previous() { return false; }

    std::string CurrentURL;
    int Position = 0;
    bool MultiPage = false;
    std::vector<std::string> Produced;

    // Throws std::runtime_error for a batch range that is not made of decimal numbers.
    static std::unique_ptr<TGetFromSourceHtml> create(const text::TSiteInfo& rule);
};

// ListPageType 0: one page only.
class TSinglePage final : public TGetFromSourceHtml
{
public:
    using TGetFromSourceHtml::TGetFromSourceHtml;
    bool Next() override { return false; }
    bool MakeAddress(std::string&) override { return false; }
};

// ListPageType 1: the next-page link found in the current page, resolved against SURL.
class TFromHtml final : public TGetFromSourceHtml
{
public:
    using TGetFromSourceHtml::TGetFromSourceHtml;
    bool Next() override;
    bool MakeAddress(std::string& address) override;
};

// ListPageType 2: "{page}" counted from the start value to the end value, either way; the end
// page repeats once reached.
class TBatchSetPageUrl final : public TGetFromSourceHtml
{
public:
    TBatchSetPageUrl(const text::TSiteInfo& rule, int start, int end);
    bool Next() override;
    bool MakeAddress(std::string& address) override;

private:
    int m_counter;
    int m_end;
};

// ListPageType 3: the lines of HMURLBach after the first.
class TCustomBatch final : public TGetFromSourceHtml
{
public:
    explicit TCustomBatch(const text::TSiteInfo& rule);
    bool Next() override;
    bool MakeAddress(std::string& address) override;

private:
    std::vector<std::string> m_lines;
    std::size_t m_next = 1;
};

} // namespace gw::collect
