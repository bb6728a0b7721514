#pragma once

#include "Target.h"

namespace gw::forum {

// A Discourse forum posted to through its API with an API key (Api-Key, Api-Username): the body
// goes as Markdown, its pictures through uploads.json first, and the topic carries the
// article's key as its external_id, so a post whose answer was lost is found again by it.
class DiscourseTarget final : public Target
{
public:
    explicit DiscourseTarget(model::Forum forum);

    bool postsAsAccount() const override { return true; }
    Preparation prepare(const PostContent& content, model::Account& account) override;
    Judgement judge(const net::HttpResponse& answer) const override;
    std::optional<bool> holdsPost(const store::PostLogEntry& earlier, const model::Account& account) override;
    const model::Forum& forum() const override { return m_forum; }

    static AccountCheck checkAccount(const model::Forum& forum, const model::Account& account,
                                     net::HttpSession& session);
    static model::Boards categories(const model::Forum& forum, const model::Account* account, net::HttpSession& session,
                                    std::string& error);

private:
    PictureUpload upload(const model::Account& account, const std::string& bytes, const std::string& fileName,
                         const std::string& type);

    model::Forum m_forum;
    net::HttpSession m_session;
    ApiPreparation m_preparation;
};

// The headers that sign a Discourse request as the account.
std::vector<std::string> discourseHeaders(const model::Account& account);

} // namespace gw::forum
