#pragma once

#include "core/model/ForumRecords.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/store/RuleSamples.h"
#include "core/text/NameValueList.h"
#include "core/text/TokenList.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gw::collect {

// An article's further pages as the caller has them: fetched from the site by a run, kept pages
// by a check. Nothing ends the pages.
using PageSource = std::function<std::optional<store::SamplePage>(const std::string& url)>;

// How an extraction is meant: what a run posts, or what a test or a check shows.
struct ExtractionOptions
{
    std::string listTitle; // the title when the rule takes it from the list, or finds none
    text::TokenList tokens; // the run's tokens ({CurrentURL}, ...); {SiteName} and {FID} are added
    std::string forumName; // {BBSName}
    model::FormFields postFields; // the forum's post fields, which quote items fill by name
    std::string cookies; // of the article fetch; attachments are probed with them
    bool pluginPost = false; // quote items give the plugin's XML instead of filling post fields
    bool keepHtml = false; // the target takes HTML whatever the rule converts to (a REST target)
    bool probeAttachments = true; // else attachments are left as the page links them (no site)
    bool titleReplacements = false; // the rule's title replacements, as a run posts the title
    bool titleSynonyms = false; // the synonym table on the title too, as a run posts it
};

enum class ExtractionEnd {
    Complete,
    ProcessingFailed, // a processing item or a script failed: the article is not posted
    Failed, // a marker or a rewrite pattern failed
};

// What a rule makes of one article.
struct ExtractedArticle
{
    ExtractionEnd end = ExtractionEnd::Complete;
    std::string error; // why it did not complete
    std::string charset; // the page's, as the rule says or as detected
    std::string title;
    std::string body; // as posted: cleaned, converted, synonyms replaced
    std::string preConversionBody; // the cleaned HTML before conversion, as the history keeps it
    std::vector<std::string> pagesFollowed;
    text::NameValueList attachments { '`' }; // local file name, source address
    std::vector<std::string> xmlFragments; // the quote items' values for a plugin post
    std::map<std::string, std::string> quotedFields; // post fields quote items filled
    text::TokenList tokens; // as the items and scripts left them

    bool ok() const { return end == ExtractionEnd::Complete; }
};

// The charset a rule reads a page in: its own, or the page's as detected.
std::string pageCharset(const model::Rule& rule, const store::SamplePage& page);

// The one extraction of the suite: title and body cut from the first page, the further pages
// followed through further, the processing items, attachments, cleaning, conversion, synonyms
// and scripts. Runs, tests, `gw extract` and `gw check` all come here, so they agree.
ExtractedArticle extractArticle(const model::Rule& rule, const model::ProcessingItems& items,
                                const store::SamplePage& first, const PageSource& further,
                                const ExtractionOptions& options);

} // namespace gw::collect
