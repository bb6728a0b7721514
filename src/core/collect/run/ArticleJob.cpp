#include "ArticleJob.h"

#include "RenderedPages.h"

#include "core/collect/scripts/ScriptError.h"
#include "core/forum/Publisher.h"
#include "core/html/HtmlEntities.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Claims.h"
#include "core/store/Fingerprints.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/Schema.h"
#include "core/store/StoreError.h"
#include "core/text/LineList.h"
#include "core/text/NearCopy.h"
#include "core/text/RegexError.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::collect {

namespace {

// The text of a body as near copies are compared by: markup gone (HTML and UBB), pictures and
// link addresses with it.
std::string comparedText(const std::string& body)
{
    std::string text = body;
    text::regexReplaceIn(text, R"((?is)\[img[^\]]*\].*?\[/img\])", " ", false);
    text::regexReplaceIn(text, R"((?i)\[/?[a-z]+(=[^\]]*)?\])", " ", false);
    return html::textLine(text);
}

} // namespace

ArticleReport reportOf(const forum::Publication& publication)
{
    const auto end = [&] {
        switch (publication.end) {
        case forum::PublishEnd::Posted:
            return ArticleEnd::Posted;
        case forum::PublishEnd::PostedNotRecorded:
            return ArticleEnd::PostedNotRecorded;
        case forum::PublishEnd::PostPageFailed:
            return ArticleEnd::PostPageFailed;
        case forum::PublishEnd::AssemblyFailed:
            return ArticleEnd::AssemblyFailed;
        case forum::PublishEnd::LogFailed:
            return ArticleEnd::LogFailed;
        case forum::PublishEnd::NotSent:
            return ArticleEnd::NotSent;
        case forum::PublishEnd::RefusedStatus:
            return ArticleEnd::RefusedStatus;
        case forum::PublishEnd::Refused:
            return ArticleEnd::Refused;
        case forum::PublishEnd::Undecided:
            break;
        }
        return ArticleEnd::Undecided;
    }();
    return { end, publication.message, publication.httpStatus, publication.replaced };
}

ArticleProgress progressOf(forum::PostStage stage, const std::string& detail)
{
    const auto articleStage = [&] {
        switch (stage) {
        case forum::PostStage::Delaying:
            return ArticleStage::Delaying;
        case forum::PostStage::Preparing:
            return ArticleStage::Preparing;
        case forum::PostStage::Account:
            return ArticleStage::Account;
        case forum::PostStage::Submitting:
            return ArticleStage::Submitting;
        case forum::PostStage::TooFast:
            break;
        }
        return ArticleStage::TooFast;
    }();
    return { articleStage, detail };
}

ArticleJob::ArticleJob(const RunConfiguration& run, net::HttpSession& session, store::Database& db, Events events)
    : m_run(run)
    , m_session(session)
    , m_db(db)
    , m_events(std::move(events))
{
}

ArticleJob::~ArticleJob() = default;

void ArticleJob::progress(ArticleStage stage, const std::string& detail) const
{
    if (m_events.progress)
        m_events.progress({ stage, detail });
}

bool ArticleJob::stopped() const
{
    return m_events.stopped && m_events.stopped();
}

ArticleReport ArticleJob::run(const ArticleInput& article)
{
    const int ruleId = m_run.rule.id;
    try {
        // Known, claimed and the log's earlier try read in one transaction: a few commits fewer
        // for every article, and nobody else touches an article once it is claimed.
        bool known = false;
        store::Claim claim;
        store::withTransaction(m_db, [&] {
            m_earlierTry.reset();
            m_claimCompleted = false;
            // A post the log saw go through counts even when its history row could not be written.
            known = store::History(m_db).contains(article.url) || store::PostLog(m_db).postedBefore(article.url);
            if (known)
                return;
            claim = store::Claims(m_db).claim(ruleId, article.url, store::Claims::owner(), m_run.claimTimeout);
            const bool ours
                = claim.result == store::ClaimResult::Claimed || claim.result == store::ClaimResult::TakenOver;
            if (ours && !m_run.forum.usesPlugin)
                m_earlierTry = store::PostLog(m_db).openIntent(article.url);
        });
        if (known)
            return { ArticleEnd::AlreadyKnown };
        switch (claim.result) {
        case store::ClaimResult::Claimed:
            break;
        case store::ClaimResult::TakenOver:
            // Its collector stopped without finishing; the post log tells whether it got as far as the forum.
            progress(ArticleStage::TakingOver, claim.previousOwner);
            break;
        case store::ClaimResult::HeldByOther:
            return { ArticleEnd::HeldByOther };
        case store::ClaimResult::Done:
            return { ArticleEnd::AlreadyKnown };
        }
        ArticleReport report;
        try {
            report = collect(article);
        } catch (...) {
            store::Claims(m_db).release(ruleId, article.url, store::Claims::owner());
            throw;
        }
        // Completed with the history row when posted; anything else leaves it to the next try.
        if (!m_claimCompleted)
            store::Claims(m_db).release(ruleId, article.url, store::Claims::owner());
        return report;
    } catch (const store::StoreError& e) {
        return { ArticleEnd::ProcessingFailed, e.what() };
    } catch (const ScriptError& e) {
        return { ArticleEnd::ProcessingFailed, e.what() };
    } catch (const text::RegexError& e) {
        return { ArticleEnd::ProcessingFailed, e.what() };
    }
}

ArticleJob::Extracted ArticleJob::fetchAndExtract(const ArticleInput& article, bool titleReplacements,
                                                  bool titleSynonyms)
{
    Extracted extracted;
    const bool rendered = m_run.browser && m_run.rule.rendersArticles();
    // A rendered page is the browser's document, in UTF-8 whatever the rule says of the site.
    std::optional<model::Rule> rendering;
    if (rendered) {
        rendering = m_run.rule;
        rendering->charset = "UTF-8";
    }
    const model::Rule& rule = rendering ? *rendering : m_run.rule;
    m_session.setCookies(article.cookies);
    m_session.referer = article.url;
    progress(ArticleStage::Fetching);
    if (rendered) {
        forum::FetchedPage page
            = renderedPage(*m_run.browser, rule, article.url, article.cookies, [this] { return stopped(); });
        if (!page.ok) {
            extracted.failure = ArticleReport { ArticleEnd::RenderFailed, page.error };
            return extracted;
        }
        // The cookies the browser ended with come back into the run's session.
        m_session.setCookies(page.cookies);
        extracted.page = { .url = article.url, .headers = std::move(page.headers), .page = std::move(page.page) };
    } else {
        net::HttpResponse answer = m_session.get(article.url, rule.proxy());
        extracted.page = { .url = article.url, .headers = std::move(answer.headers), .page = std::move(answer.body) };
        if (!answer.answered() || answer.status > 203) {
            extracted.failure = ArticleReport { ArticleEnd::FetchFailed, answer.error, answer.status };
            return extracted;
        }
    }
    progress(ArticleStage::Fetched);
    extracted.cookies = m_session.cookies();

    ExtractionOptions options;
    options.listTitle = article.listTitle;
    options.tokens.setValue("{CurrentURL}", article.url);
    options.forumName = m_run.forum.name;
    options.postFields = m_run.postFields;
    options.cookies = extracted.cookies;
    options.pluginPost = m_run.forum.usesPlugin;
    options.keepHtml = m_run.forum.postsThroughApi();
    options.titleReplacements = titleReplacements;
    options.titleSynonyms = titleSynonyms;
    const PageSource further = [this, &rule, rendered](const std::string& next) -> std::optional<store::SamplePage> {
        if (stopped())
            return std::nullopt;
        progress(ArticleStage::Paging);
        if (rendered) {
            forum::FetchedPage page
                = renderedPage(*m_run.browser, rule, next, m_session.cookies(), [this] { return stopped(); });
            progress(ArticleStage::Analysing);
            return store::SamplePage { .url = next, .headers = std::move(page.headers), .page = std::move(page.page) };
        }
        net::HttpResponse answer = m_session.get(next, rule.proxy());
        progress(ArticleStage::Analysing);
        return store::SamplePage { .url = next, .headers = std::move(answer.headers), .page = std::move(answer.body) };
    };
    extracted.article = extractArticle(rule, m_run.items, extracted.page, further, options);
    return extracted;
}

ArticleReport ArticleJob::collect(const ArticleInput& article)
{
    const Extracted extracted = fetchAndExtract(article, true, true);
    if (extracted.failure)
        return *extracted.failure;
    const ExtractedArticle& found = extracted.article;
    if (found.end == ExtractionEnd::ProcessingFailed) {
        // The list of failed articles shows it: nothing went out.
        forum::PostTries log([this]() -> store::Database& { return m_db; });
        log.settleFailure(
            forum::PostVerdict::NotSent, found.error,
            { m_run.rule.id, article.url, found.title, m_run.forum.id, std::to_string(m_run.rule.boardId), {} });
        return { ArticleEnd::ProcessingFailed, found.error };
    }
    if (text::isBlank(found.title) || text::isBlank(found.preConversionBody)) {
        if (found.end == ExtractionEnd::Failed)
            progress(ArticleStage::AnalysisFailed, found.error);
        return { ArticleEnd::Empty };
    }
    if (found.end == ExtractionEnd::Failed)
        return { ArticleEnd::ExtractionFailed, found.error };
    if (auto settled = settleEarlierTry(article, found, extracted.cookies))
        return *settled;
    if (m_run.rule.skipSimilar) {
        if (auto held = holdBackNearCopy(article, found))
            return *held;
    }
    return publish(article, found, extracted.cookies);
}

std::optional<ArticleReport> ArticleJob::settleEarlierTry(const ArticleInput& article,
                                                          const ExtractedArticle& extracted, const std::string& cookies)
{
    if (m_run.forum.usesPlugin)
        return std::nullopt;
    const auto& earlier = m_earlierTry;
    if (!earlier)
        return std::nullopt;
    if (m_run.unsettled && m_run.unsettled->contains(earlier->id)) {
        // Sent earlier in this run: a slow forum may still be writing it, so the board cannot tell yet.
        return ArticleReport { ArticleEnd::Undecided, "本次运行已提交过，结果不明，不再提交" };
    }
    model::Account account;
    if (m_run.accounts)
        account = m_run.accounts->accountOf(earlier->userName).value_or(model::Account {});
    progress(ArticleStage::CheckingEarlierTry);
    const auto shown = target().holdsPost(*earlier, account);
    if (!shown) {
        // Posting again could post it twice, not posting could lose it: the user decides.
        return ArticleReport { ArticleEnd::Undecided, "上次提交后没有结果，论坛上是否已有无法确定，请核对论坛" };
    }
    store::PostLog(m_db).settle(earlier->id, *shown ? store::PostState::Done : store::PostState::NotSent,
                                *shown ? "论坛上已有" : "论坛上没有");
    if (!*shown)
        return std::nullopt;
    record(article, extracted, cookies);
    m_claimCompleted = true;
    return ArticleReport { ArticleEnd::AlreadyKnown };
}

forum::Target& ArticleJob::target()
{
    if (!m_target) {
        m_target = forum::makeTarget(
            m_run.forum, m_run.postFields, m_run.accounts, m_db,
            [this](const std::string& text) { progress(ArticleStage::Account, text); },
            m_run.limits.debugLog ? store::Home::path() / "Debugxml.xml" : std::filesystem::path());
    }
    return *m_target;
}

ArticleReport ArticleJob::publish(const ArticleInput& article, const ExtractedArticle& extracted,
                                  const std::string& cookies)
{
    forum::PublisherSetup setup;
    setup.delaySeconds = m_run.postDelay;
    setup.unsettled = m_run.unsettled;
    setup.progress = [this](forum::PostStage stage, const std::string& detail) {
        if (m_events.progress)
            m_events.progress(progressOf(stage, detail));
    };
    setup.stopped = m_events.stopped;
    forum::Publisher publisher(target(), m_run.accounts, m_session, m_db, std::move(setup));
    const std::string boardId = std::to_string(m_run.rule.boardId);
    const forum::PostContent content { extracted.title,
                                       extracted.body,
                                       boardId,
                                       extracted.quotedFields,
                                       extracted.xmlFragments,
                                       m_run.rule.bodyFormat,
                                       forum::postKeyOf(m_run.rule.id, article.url),
                                       { article.url, cookies, m_run.rule.proxy() } };
    const forum::Publication publication
        = publisher.publish(content, { m_run.rule.id, article.url, extracted.title, m_run.forum.id, boardId, {} },
                            [&] { record(article, extracted, cookies); });
    // Recorded in the commit that settled the post, or not at all.
    m_claimCompleted = publication.end == forum::PublishEnd::Posted;
    return reportOf(publication);
}

std::optional<ArticleReport> ArticleJob::holdBackNearCopy(const ArticleInput& article,
                                                          const ExtractedArticle& extracted)
{
    const text::TextUnits units = text::comparisonUnits(comparedText(extracted.body));
    store::Fingerprints prints(m_db);
    const std::string since = store::timeTextAfter(-std::chrono::hours(24) * m_run.similarDays);
    for (const auto& earlier : prints.near(m_run.forum.id, text::simHash(units), m_run.similarBits, since)) {
        // A fingerprint near by chance, or a story from the same template: the texts decide.
        if (!text::sameStory(units, text::comparisonUnits(earlier.body)))
            continue;
        // Known from now on, so it is not looked at again; the list of held-back articles says why.
        store::withTransaction(m_db, [&] {
            store::History(m_db).add(m_run.rule.id, article.url, false, extracted.preConversionBody, extracted.title);
            store::Claims(m_db).complete(m_run.rule.id, article.url, store::Claims::owner());
            prints.holdBack(m_run.rule.id, article.url, extracted.title, earlier);
        });
        m_claimCompleted = true;
        return ArticleReport { ArticleEnd::Similar, earlier.title };
    }
    return std::nullopt;
}

void ArticleJob::record(const ArticleInput& article, const ExtractedArticle& extracted, const std::string& cookies)
{
    const model::Rule& rule = m_run.rule;
    // The attachments, the history row and the claim: all or none.
    store::withTransaction(m_db, [&] {
        store::AttachmentQueue queue(m_db);
        const auto& attachments = extracted.attachments;
        for (std::size_t i = 0; i < attachments.size(); ++i) {
            const std::string name(attachments.nameAt(i));
            queue.add(std::string(attachments.valueAt(i)), text::resolveUrl(rule.publishUrl, name),
                      rule.attachmentFolder, cookies, net::HttpClient::kDefaultUserAgent, name, article.url, rule.id);
        }
        store::History(m_db).add(rule.id, article.url, !rule.attachmentLinkContains.empty(),
                                 extracted.preConversionBody, extracted.title);
        // Every post leaves its fingerprint: any rule that skips near copies finds it later.
        const std::string compared = comparedText(extracted.body);
        store::Fingerprints(m_db).add({ rule.id, m_run.forum.id, std::to_string(rule.boardId), article.url,
                                        extracted.title, text::simHash(text::comparisonUnits(compared)), compared });
        store::Claims(m_db).complete(rule.id, article.url, store::Claims::owner());
    });
}

} // namespace gw::collect
