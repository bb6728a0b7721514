#pragma once

#include "core/collect/health/ArticleReplay.h"
#include "core/store/RuleSamples.h"

#include <string>
#include <vector>

namespace gw::collect {

// Fetches a page through the rule (after the source-site login it asks for) and keeps it with
// what the rule extracted from it. A list sample is taken from the list page, a content sample
// from an article and its further pages. Throws std::runtime_error when the page cannot be had.
store::RuleSample takeSample(const model::Rule& rule, const model::ProcessingItems& items, const std::string& url,
                             const std::string& listTitle, bool listPage);
// A sample of what the caller already has (the editor's tests).
store::RuleSample makeContentSample(const model::Rule& rule, const store::SamplePage& first,
                                    const std::string& listTitle, const ExtractedArticle& article,
                                    std::vector<store::SamplePage> pages);
store::RuleSample makeListSample(const model::Rule& rule, const store::SamplePage& page, const ExtractedList& list);

struct SampleCheck
{
    int sampleId = 0;
    std::string url;
    store::CheckVerdict verdict = store::CheckVerdict::Unchanged;
    std::string detail; // what changed, or what stopped matching
};

// Runs the rule as it is now over a sample's stored pages and compares with what was kept.
SampleCheck checkSample(const model::Rule& rule, const model::ProcessingItems& items, const store::RuleSample& sample);
// The same over pages fetched again; the detail says whether the site or the rule changed.
SampleCheck checkSampleLive(const model::Rule& rule, const model::ProcessingItems& items,
                            const store::RuleSample& sample);

// The worst verdict of the checks, and its detail.
store::CheckVerdict worstVerdict(const std::vector<SampleCheck>& checks, std::string& detail);

const char* verdictName(store::CheckVerdict verdict);

} // namespace gw::collect
