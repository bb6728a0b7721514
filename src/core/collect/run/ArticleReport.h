#pragma once

#include <string>

namespace gw::collect {

// Where an article is on its road.
enum class ArticleStage {
    TakingOver, // its claim was another collector's that never finished; detail: that collector
    Fetching,
    Fetched,
    Paging, // a further page is fetched
    Analysing,
    AnalysisFailed, // a marker or a rewrite pattern failed on the way; detail: how
    CheckingEarlierTry, // an earlier try never heard back: the board is read
    Delaying,
    Preparing,
    Account, // the account pool is at work; detail: how
    Submitting,
    TooFast, // the forum asked to wait; detail: its words
};

struct ArticleProgress
{
    ArticleStage stage = ArticleStage::Fetching;
    std::string detail;
};

// How an article's road ended.
enum class ArticleEnd {
    Posted,
    PostedNotRecorded, // detail: why the record failed
    AlreadyKnown, // the history or the post log has it
    HeldByOther, // another collector is at work on it
    Similar, // a near copy of it was posted lately; detail: that post's title
    FetchFailed, // httpStatus: the page's status, 0 when none came
    RenderFailed, // the browser did not show the page; detail: why
    Empty, // no title or no body
    ExtractionFailed, // a marker or a rewrite pattern failed
    ProcessingFailed, // an item, a script or the store failed; detail: why
    AssemblyFailed, // the post fields made no request
    PostPageFailed, // no account could post, or no post form; detail: why
    LogFailed, // the post log could not be written, so nothing went out; detail: why
    NotSent, // detail: why nothing reached the forum
    RefusedStatus, // the forum answered with an HTTP client error (httpStatus)
    Refused, // detail: the forum's words
    Undecided, // sent without a known end; detail: what is known
    Collected, // taken without posting (a test)
};

struct ArticleReport
{
    ArticleEnd end = ArticleEnd::Collected;
    std::string detail;
    int httpStatus = 0;
    std::size_t replaced = 0; // characters the forum's charset lacks, sent changed (Posted)

    // A post the history could not record is a failure: the user has to look at it.
    bool posted() const { return end == ArticleEnd::Posted; }
    // Passed over, not failed: known already, another collector's, or a near copy's.
    bool skipped() const
    {
        return end == ArticleEnd::AlreadyKnown || end == ArticleEnd::HeldByOther || end == ArticleEnd::Similar;
    }
    bool failed() const { return !posted() && !skipped() && end != ArticleEnd::Collected; }
};

} // namespace gw::collect
