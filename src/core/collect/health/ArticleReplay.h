#pragma once

#include "core/collect/article/Extraction.h"
#include "core/collect/list/LinkList.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/store/RuleSamples.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gw::collect {

// The extraction of a test or a check, on pages the caller has: no forum, attachments left as
// the page links them (probing them needs the site), the title as cut.
ExtractionOptions replayOptions(const std::string& listTitle);

// What a rule makes of a list page.
struct ExtractedList
{
    std::string linkArea;
    LinkList links;
};

ExtractedList extractList(const model::Rule& rule, const store::SamplePage& page);

// The first of the rule's markers that finds nothing on the page (in the site's charset), named
// as the editor labels it with an excerpt of the marker; empty when every marker is found.
std::string failingMarker(const model::Rule& rule, const model::ProcessingItems& items, const store::SamplePage& page,
                          bool listPage);

} // namespace gw::collect
