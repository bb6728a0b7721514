#pragma once

#include "core/collect/list/LinkList.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/store/RuleSamples.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw::collect {

// What a rule makes of one article, the editor's content test without a forum.
struct ExtractedArticle
{
    bool ok = false; // false when the extraction itself failed
    std::string error;
    std::string title;
    std::string body;
    std::vector<std::string> pagesFollowed;
};

// What a rule makes of a list page.
struct ExtractedList
{
    std::string linkArea;
    LinkList links;
};

// The further pages of an article, by address; nothing when there is no such page.
using PageSource = std::function<std::optional<store::SamplePage>(const std::string& url)>;

// Runs the content extraction (items, further pages, scripts) on pages the caller has. Probing
// and renaming attachments needs the site, so the replay leaves attachments as the page links
// them.
ExtractedArticle extractArticle(const model::Rule& rule, const model::ProcessingItems& items,
                                const store::SamplePage& first, const std::string& listTitle,
                                const PageSource& further);

ExtractedList extractList(const model::Rule& rule, const store::SamplePage& page);

// The first of the rule's markers that finds nothing on the page (in the site's charset), named
// as the editor labels it with an excerpt of the marker; empty when every marker is found.
std::string failingMarker(const model::Rule& rule, const model::ProcessingItems& items, const store::SamplePage& page,
                          bool listPage);

} // namespace gw::collect
