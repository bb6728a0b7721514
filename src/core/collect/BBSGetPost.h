#pragma once

#include "AdesPagePas.h"
#include "core/forum/BaseADesSite.h"
#include "core/net/HttpGetPost.h"

#include <memory>

namespace gw::collect {

// Carries one article from its list-page link to a post on the target forum: fetch (by the
// request sequence of THttpGetPost), extract every page, scripts, synonyms, fill the post
// fields, assemble, post, judge, and record the article and its attachments.
class TBBSGetPost : public net::THttpGetPost
{
public:
    forum::TBBSconfig Forum;
    forum::UserINFOs Accounts;
    text::TSiteInfo Rule;
    text::TUserResInfos Items;
    forum::TPostInfo PostFields;

    std::string FetchCookiesAtFetch; // the jar right after the article page was fetched
    std::string PreConversionBody;
    std::string FinalTitle;
    std::string FinalBody;
    std::vector<std::string> XmlLines;

    static constexpr const char* kVersion = "0.1.0.0";

protected:
    void Prepare() override;
    bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    bool CheckPostResult() override;
    void AfterPosted() override;

    // Steps shared with the rule test: site object, delay, fields, charset, tokens, extraction
    // with further pages. False when the extraction failed ("分析错误").
    bool extract(const std::string& page, bool withForum, bool titleReplacements);
    void waitDelay();

    std::unique_ptr<forum::TBaseADesSite> m_site;
    std::unique_ptr<TAdesPagePas> m_extractor;
    std::string m_title;
    std::string m_body;
};

} // namespace gw::collect
