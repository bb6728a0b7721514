#pragma once

#include "AccountPool.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gw::store {
class Database;
}

namespace gw::forum {

// One posting's view of a target forum: picks an account and prepares the post fields.
class Target
{
public:
    Target(const model::Forum& config, int category, const model::Accounts& accounts);
    virtual ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // True when the post fields are ready; the caller then reads postFields, postPageUrl (the
    // submission's referer) and Account.Cookies (the submission's cookies). False with
    // failReason set: nothing should be posted.
    virtual bool preparePostFields() = 0;
    // preparePostFields, again with the next free account while the post page says the account
    // posted too recently; tries counts every preparation, up to maxTries.
    bool prepareWithPatience(int& tries, int maxTries);
    virtual void postPageAddress(std::string& address) { address.clear(); }
    // Gives the account back to the pool, saying how its post went.
    void releaseAccount(AccountPool::Outcome outcome, int waitSeconds = 0);

    model::Forum config;
    model::Accounts accounts;
    // Shared by the postings of a run; without one the site makes its own of Accounts.
    std::shared_ptr<AccountPool> pool;
    model::Account account;
    model::AccountValues customItems;
    model::FormFields postFields;
    int category = model::FormPost;
    std::string boardId;
    std::string topicId;
    std::string postPageUrl;
    std::string pageText;
    std::string failReason;
    // The post page said the account posted too recently (the forum's FloodInfo): try later.
    bool tooFast = false;
    int waitSeconds = 0;
    // Progress worth showing (an account logged in first) and the caller's stop request.
    std::function<void(const std::string& text)> say;
    std::function<bool()> stopped;

protected:
    store::Database& db();
    bool leaseAccount();

private:
    std::unique_ptr<store::Database> m_db;
    bool m_leased = false;
    std::optional<model::FormFields> m_configured; // the fields as given, for another preparation
};

// A forum posted to through its own post form.
class FormTarget final : public Target
{
public:
    using Target::Target;
    bool preparePostFields() override;
    void postPageAddress(std::string& address) override;

private:
    bool fetchPostPage();
};

// A forum posted to through the server-side plugin script: nothing to fetch.
class PluginTarget final : public Target
{
public:
    using Target::Target;
    bool preparePostFields() override
    {
        pageText.clear();
        return true;
    }
};

// A new key code for a server-side plugin: a fresh GUID without "-", "{" and "}", 30 characters.
std::string createKeyCode();

} // namespace gw::forum
