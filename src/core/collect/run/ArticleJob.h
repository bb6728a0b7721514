#pragma once

#include "core/collect/article/ArticleExtractor.h"
#include "core/collect/run/FetchPostTask.h"
#include "core/forum/PostTries.h"
#include "core/forum/Target.h"

#include <map>
#include <memory>

namespace gw::collect {

// Carries one article from its list-page link to a post on the target forum: fetch (by the
// request sequence of FetchPostTask), extract every page, scripts, synonyms, fill the post
// fields, assemble, post, judge, and record the article and its attachments. Every try is
// written to the post log before it goes out and settled after.
class ArticleJob : public FetchPostTask
{
public:
    model::Forum forum;
    model::Accounts accounts;
    // The accounts of the run, shared with the other workers; made here when not given.
    std::shared_ptr<forum::AccountPool> pool;
    model::Rule rule;
    model::ProcessingItems items;
    model::FormFields postFields;
    // The run's posts sent without a known end (shared by its workers): never sent again in it.
    std::shared_ptr<forum::UnsettledPosts> unsettled;

    std::string fetchCookiesAtFetch; // the jar right after the article page was fetched
    std::string preConversionBody;
    std::string finalTitle;
    std::string finalBody;
    std::vector<std::string> xmlLines;
    // What the extraction found besides title and body: the further pages it followed, and
    // the attachments (local file name, source address).
    std::vector<std::string> pagesFollowed;
    text::NameValueList attachmentsFound { '`' };

protected:
    void prepare() override;
    int claimRuleId() const override { return collectOnly ? 0 : rule.id; }
    bool buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    net::PostVerdict checkPostResult() override;
    bool prepareRetry() override;
    bool beforeSubmit() override;
    bool afterPosted() override;
    void afterFailed() override;

    // Extraction with further pages, scripts and synonyms. False when the extraction failed
    // ("分析错误"). The fields quote items filled are kept to apply to every try's fields.
    bool extract(const std::string& page, bool withForum, bool titleReplacements);
    // An account, the post page and the fields with the article in them; false when there is
    // nothing to post with (reported).
    bool prepareFields();
    void waitDelay();

    std::unique_ptr<forum::Target> m_target;
    std::unique_ptr<ArticleExtractor> m_extractor;
    std::string m_title;
    std::string m_body;
    std::map<std::string, std::string> m_quoted;

private:
    // An earlier try of this article that never heard back (the program stopped between its
    // post and the record) is settled first: the forum's board page says whether it arrived.
    // False when the task ends here.
    bool settleEarlierTry();
    void recordArticle();
    bool preparePost(std::vector<std::string>& lines, std::string& contentType);

    forum::PostTries::Try attempt() const;

    int m_tries = 0;
    int m_waitSeconds = 0;
    bool m_itemFailed = false; // reported already
    std::size_t m_referenced = 0; // characters the forum's charset lacks, sent as references
    forum::PostTries m_log { [this]() -> store::Database& { return database(); } };
};

} // namespace gw::collect
