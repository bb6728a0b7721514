#pragma once

#include "Target.h"

namespace gw::forum {

// A WordPress site posted to through its REST API (wp/v2) with an Application Password: the
// body's pictures go to its media library first, the first one becomes the featured image, and
// the post carries the article's key as its slug, so a post whose answer was lost is found
// again by it.
class WordPressTarget final : public Target
{
public:
    explicit WordPressTarget(model::Forum forum);

    bool postsAsAccount() const override { return true; }
    Preparation prepare(const PostContent& content, model::Account& account) override;
    Judgement judge(const net::HttpResponse& answer) const override;
    std::optional<bool> holdsPost(const store::PostLogEntry& earlier, const model::Account& account) override;
    const model::Forum& forum() const override { return m_forum; }

    // Who the site takes the account for (wp/v2/users/me).
    static AccountCheck checkAccount(const model::Forum& forum, const model::Account& account,
                                     net::HttpSession& session);
    static model::Boards categories(const model::Forum& forum, const model::Account* account, net::HttpSession& session,
                                    std::string& error);
    // The words for an answer that refused the account.
    static std::string accountRefusal(const ApiAnswer& answer);

private:
    PictureUpload upload(const model::Account& account, const std::string& bytes, const std::string& fileName,
                         const std::string& type);

    model::Forum m_forum;
    net::HttpSession m_session;
    ApiPreparation m_preparation;
};

} // namespace gw::forum
