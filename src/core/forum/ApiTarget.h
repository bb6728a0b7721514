#pragma once

#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/model/Proxy.h"
#include "core/net/HttpSession.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gw::forum {

// A REST target's answer: its JSON (null when the body is none) and, for an error, the
// target's own code and words.
struct ApiAnswer
{
    net::HttpResponse response;
    std::shared_ptr<const nlohmann::json> json;
    std::string code; // WordPress's "code", Discourse's "error_type"
    std::string message; // WordPress's "message", Discourse's "errors" joined

    bool succeeded() const { return response.answered() && response.status >= 200 && response.status < 300; }
    // A string or number member of the JSON object, as text; empty when it has none.
    std::string member(std::string_view name) const;
};
ApiAnswer readApiAnswer(net::HttpResponse response);

// The seconds a refusal's Retry-After header asks for, 0 when it has none.
int retryAfterSeconds(const net::HttpResponse& answer);

// A REST route ("wp/v2/posts", "posts.json") at the forum: BBSpostURL is the template ({route},
// "?rest_route=/{route}" for any WordPress, "wp-json/{route}" with pretty permalinks), resolved
// against the forum's address; query parameters (already encoded) follow with "?" or "&".
std::string apiAddress(const model::Forum& forum, std::string_view route, std::string_view query = {});

// The key an article is known by on a REST target, the same on every run: from its rule and
// address (a random one for an article that has neither).
std::string postKeyOf(int ruleId, const std::string& url);

// The page an article came from, as its pictures are fetched: with its cookies and as referrer.
struct SourcePage
{
    std::string url;
    std::string cookies; // name=value lines
    model::Proxy proxy;
};

// One picture uploaded to a target: the address it is shown at there, and its id.
struct UploadedPicture
{
    std::string address;
    std::string id;
};

// What a target answers an upload with: the picture, or the reason it was not taken.
struct PictureUpload
{
    std::optional<UploadedPicture> picture;
    std::string error;
    bool refusedAccount = false; // the target does not take the account: no use going on
};

// A body made ready for a REST target: scripts and styles gone and, when asked, its pictures
// uploaded and shown from the target. A picture is uploaded once per target and run (a post
// tried again does not upload it again); one that cannot be fetched or is no picture stays
// where it was.
class PictureUploads final
{
public:
    using Upload
        = std::function<PictureUpload(const std::string& bytes, const std::string& fileName, const std::string& type)>;

    struct Result
    {
        std::string html;
        std::string firstId; // the body's first uploaded picture, empty when none
        std::string error; // why the article cannot go as this account (the target refused it)
    };
    Result prepare(const std::string& html, const SourcePage& source, bool upload, const Upload& send);

private:
    std::map<std::string, UploadedPicture> m_done; // by the picture's address at the source
};

// A plain ASCII file name for a picture from its address and type (targets and servers mangle
// other names).
std::string pictureFileName(const std::string& url, const std::string& contentType);

// Whether an account can post to a REST target, asked of the target itself.
struct AccountCheck
{
    bool ok = false;
    std::string reason; // the target's words and what to do about them
    std::string shownName; // who the target says the account is
};
AccountCheck checkApiAccount(const model::Forum& forum, const model::Account& account);

// What a REST target does before each post: asks once a run whether it takes the account, then
// readies the body (PictureUploads).
class ApiPreparation final
{
public:
    using Check = std::function<AccountCheck(const model::Account& account)>;

    // The body ready to go; error set when the article cannot go as this account.
    PictureUploads::Result prepare(const model::Account& account, const std::string& body, const SourcePage& source,
                                   bool upload, const Check& check, const PictureUploads::Upload& send);

private:
    std::set<std::string> m_checked; // the accounts the target took
    PictureUploads m_pictures;
};

// The categories of a REST target, as boards (id, name); empty with error set when they could
// not be read.
model::Boards apiCategories(const model::Forum& forum, const model::Account* account, std::string& error);

} // namespace gw::forum
