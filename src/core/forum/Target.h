#pragma once

#include "AccountPool.h"
#include "ApiTarget.h"
#include "PostVerdict.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/model/Proxy.h"
#include "core/net/HttpSession.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw::store {
class Database;
struct PostLogEntry;
} // namespace gw::store

namespace gw::forum {

// What an article brings to its target: the filled title and body and what its processing
// items gave besides.
struct PostContent
{
    std::string title;
    std::string body;
    std::string boardId;
    std::map<std::string, std::string> quotedFields; // post fields filled by quote items, by name
    std::vector<std::string> xmlFragments; // the quote items' values for a plugin post
    int bodyFormat = 0; // what the plugin is told the body is (the rule's BodyFormat)
    std::string key; // what a REST target knows the article by (postKeyOf)
    SourcePage source; // where the article's pictures are fetched from
};

// A request ready to go out.
struct Submission
{
    std::string url;
    std::vector<std::string> lines; // the body, sent joined by CR LF
    std::string contentType;
    std::string referer;
    std::string cookies; // name=value lines
    model::Proxy proxy;
    std::size_t replaced = 0; // characters the target's charset lacks, sent changed
    std::vector<std::string> headers; // besides the usual ones ("Name: value")
};

enum class PreparationEnd {
    Ready,
    PostPageFailed, // the post page could not be had or holds no form: reason says why
    TooFast, // the post page says the account posted too recently: try later
    AssemblyFailed, // the fields make no request: reason says why
};

struct Preparation
{
    PreparationEnd end = PreparationEnd::Ready;
    Submission submission;
    std::string reason;
    int waitSeconds = 0;
};

// Where articles are published. A target turns an article into a submission for one account and
// judges the answer to it; leasing accounts, tries, the post log and recording are the
// publisher's, so a new kind of target is a new class here and nothing else.
class Target
{
public:
    virtual ~Target() = default;

    // Whether a post goes out as one of the forum's accounts (prepare is then given one).
    virtual bool postsAsAccount() const = 0;
    // The account's cookies may be renewed on the way (a fresh login).
    virtual Preparation prepare(const PostContent& content, model::Account& account) = 0;
    virtual Judgement judge(const net::HttpResponse& answer) const = 0;
    // Whether a post sent earlier without learning how it ended arrived, asked of the target as
    // the account that sent it; empty when the target cannot tell.
    virtual std::optional<bool> holdsPost(const store::PostLogEntry& earlier, const model::Account& account) = 0;
    // The target's forum as preparing it learned it (its charset detected).
    virtual const model::Forum& forum() const = 0;
};

// A forum posted to through its own post form: the post page is fetched as the account, its
// form filled with the configured post fields and the article, and the answer judged by the
// forum's markers.
class FormTarget final : public Target
{
public:
    using Say = std::function<void(const std::string& text)>;

    // The pool logs an account in again when its cookies no longer open the post page; db is the
    // poster's connection (an account's own values, cookies a guest login wiped).
    FormTarget(model::Forum forum, model::FormFields postFields, std::shared_ptr<AccountPool> pool, store::Database& db,
               Say say = {});

    bool postsAsAccount() const override { return true; }
    Preparation prepare(const PostContent& content, model::Account& account) override;
    Judgement judge(const net::HttpResponse& answer) const override;
    // Read from the board's thread list (PostCheckURL).
    std::optional<bool> holdsPost(const store::PostLogEntry& earlier, const model::Account& account) override;
    const model::Forum& forum() const override { return m_forum; }

    // The post fields as the post page and the account filled them, before the article goes in
    // ({ttitle} and {tcontent} still in place); empty with reason set when the page gave none.
    // The post page's address is written to postPageUrl.
    std::optional<model::FormFields> fillPostForm(const std::string& boardId, model::Account& account,
                                                  std::string& postPageUrl, Preparation& failure);

private:
    std::optional<std::string> fetchPostPage(const std::string& url, model::Account& account, Preparation& failure);

    model::Forum m_forum;
    model::FormFields m_postFields;
    std::shared_ptr<AccountPool> m_pool;
    store::Database& m_db;
    Say m_say;
};

// A forum posted to through the server-side plugin script: the article goes as one XML field
// under the plugin's key code, and the plugin answers "OK".
class PluginTarget final : public Target
{
public:
    // debugXml: where the XML of each post is kept for debugging (empty: not kept).
    PluginTarget(model::Forum forum, std::filesystem::path debugXml = {});

    bool postsAsAccount() const override { return false; }
    Preparation prepare(const PostContent& content, model::Account& account) override;
    Judgement judge(const net::HttpResponse& answer) const override;
    // The plugin's answer is all there is to know.
    std::optional<bool> holdsPost(const store::PostLogEntry&, const model::Account&) override { return std::nullopt; }
    const model::Forum& forum() const override { return m_forum; }

private:
    model::Forum m_forum;
    std::filesystem::path m_debugXml;
};

// The target a forum's articles are published to, by its kind: its post form, its server-side
// plugin (debugXml: where the plugin's XML is kept, empty for nowhere) or its REST API. db is the
// poster's connection.
std::unique_ptr<Target> makeTarget(const model::Forum& forum, const model::FormFields& postFields,
                                   std::shared_ptr<AccountPool> pool, store::Database& db,
                                   std::function<void(const std::string& text)> say = {},
                                   std::filesystem::path debugXml = {});

// The forum's post page for a board (and a thread, for a reply).
std::string postPageAddress(const model::Forum& forum, const std::string& boardId, const std::string& topicId = {});

// A new key code for a server-side plugin: a fresh GUID without "-", "{" and "}", 30 characters.
std::string createKeyCode();

} // namespace gw::forum
