#pragma once

#include "core/collect/article/AdesPagePas.h"
#include "core/collect/run/HttpGetPost.h"
#include "core/forum/BaseADesSite.h"
#include "core/forum/PostTries.h"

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
    model::Forum Forum;
    model::Accounts Accounts;
    // The accounts of the run, shared with the other workers; made here when not given.
    std::shared_ptr<forum::AccountPool> Pool;
    model::Rule Rule;
    model::ProcessingItems Items;
    model::FormFields PostFields;
    // The run's posts sent without a known end (shared by its workers): never sent again in it.
    std::shared_ptr<forum::UnsettledPosts> Unsettled;

    std::string FetchCookiesAtFetch; // the jar right after the article page was fetched
    std::string PreConversionBody;
    std::string FinalTitle;
    std::string FinalBody;
    std::vector<std::string> XmlLines;
    // What the extraction found besides title and body: the further pages it followed, and
    // the attachments (local file name, source address).
    std::vector<std::string> PagesFollowed;
    text::NameValueList AttachmentsFound { '`' };

protected:
    void Prepare() override;
    int ClaimRuleID() const override { return CollectOnly ? 0 : Rule.id; }
    bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    net::PostVerdict CheckPostResult() override;
    bool PrepareRetry() override;
    bool BeforeSubmit() override;
    bool AfterPosted() override;
    void AfterFailed() override;

    // Extraction with further pages, scripts and synonyms. False when the extraction failed
    // ("分析错误"). The fields quote items filled are kept to apply to every try's fields.
    bool extract(const std::string& page, bool withForum, bool titleReplacements);
    // An account, the post page and the fields with the article in them; false when there is
    // nothing to post with (reported).
    bool prepareFields();
    void waitDelay();

    std::unique_ptr<forum::Target> m_site;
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
    forum::PostTries m_log { [this]() -> store::TDM_history& { return History(); } };
};

} // namespace gw::collect
