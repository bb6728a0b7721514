#pragma once

#include "BaseADesSite.h"
#include "core/net/HttpPostOnly.h"

#include <memory>

namespace gw::forum {

// Posts one article that is already at hand to one board of a forum.
class TPostOnly final : public net::THttpPostOnly
{
public:
    TBBSconfig Forum;
    UserINFOs Accounts;
    TPostInfo PostFields;
    std::string BoardID;
    std::string Title;
    std::string Content;

protected:
    void Prepare() override;
    bool BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page) override;
    // The forum's success markers, as the collect-and-post task judges its posts.
    bool CheckPostResult() override;

private:
    std::unique_ptr<TCustomDesSite> m_site;
};

// Posts an article and waits for the posting task; true once it has run. Status texts
// reach onStatus (on the posting thread).
bool PostArticle(const UserINFOs& accounts, const TBBSconfig& forum, const TPostInfo& fields, const std::string& content,
    const std::string& title, const std::string& boardId,
    const std::function<void(const std::string& status)>& onStatus = {}, bool* posted = nullptr);

} // namespace gw::forum
