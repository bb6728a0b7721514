#pragma once

#include "ArticleReport.h"
#include "RunConfiguration.h"
#include "core/collect/article/Extraction.h"
#include "core/forum/Publisher.h"
#include "core/forum/Target.h"
#include "core/store/PostLog.h"

#include <functional>
#include <memory>

namespace gw::collect {

// Carries one article from its list-page link to a post on the target forum, top to bottom:
// known already? → claim → fetch → extract → settle an earlier try → publish → record. One job
// per worker, used for article after article: its session keeps connections and its database
// connection stays open.
class ArticleJob final
{
public:
    struct Events
    {
        std::function<void(const ArticleProgress&)> progress; // on the worker's thread
        std::function<bool()> stopped;
    };

    ArticleJob(const RunConfiguration& run, net::HttpSession& session, store::Database& db, Events events);
    ~ArticleJob();
    ArticleJob(const ArticleJob&) = delete;
    ArticleJob& operator=(const ArticleJob&) = delete;

    ArticleReport run(const ArticleInput& article);

    // The page of an article fetched and extracted as a run would, without posting: a test.
    struct Extracted
    {
        std::optional<ArticleReport> failure; // why there is no article (the page did not come)
        store::SamplePage page; // as the site sent it
        ExtractedArticle article;
        std::string cookies; // the jar after the page came
    };
    // A run gives the title its replacements and synonyms; a test may show it as extracted.
    Extracted fetchAndExtract(const ArticleInput& article, bool titleReplacements, bool titleSynonyms);

private:
    ArticleReport collect(const ArticleInput& article);
    std::optional<ArticleReport> settleEarlierTry(const ArticleInput& article, const ExtractedArticle& extracted,
                                                  const std::string& cookies);
    ArticleReport publish(const ArticleInput& article, const ExtractedArticle& extracted, const std::string& cookies);
    // The worker's target, made when first needed.
    forum::Target& target();
    // Records an article held back as a near copy of an earlier post, or nothing when none is.
    std::optional<ArticleReport> holdBackNearCopy(const ArticleInput& article, const ExtractedArticle& extracted);
    void record(const ArticleInput& article, const ExtractedArticle& extracted, const std::string& cookies);
    void progress(ArticleStage stage, const std::string& detail = {}) const;
    bool stopped() const;

    const RunConfiguration& m_run;
    net::HttpSession& m_session;
    store::Database& m_db;
    Events m_events;
    std::unique_ptr<forum::Target> m_target;
    // Of the article at hand, read with its claim: the post log's open try of it, if any, and
    // whether the claim has been completed with the history row (nothing left to release).
    std::optional<store::PostLogEntry> m_earlierTry;
    bool m_claimCompleted = false;
};

// A publication's end and progress as an article's.
ArticleReport reportOf(const forum::Publication& publication);
ArticleProgress progressOf(forum::PostStage stage, const std::string& detail);

} // namespace gw::collect
