#pragma once

#include "AccountPool.h"
#include "core/text/BBSconfig.h"
#include "core/text/ForumRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace gw::store {
class TDM_DB;
}

namespace gw::forum {

// One posting's view of a target forum: picks an account and prepares the post fields.
class TBaseADesSite
{
public:
    TBaseADesSite(const TBBSconfig& config, int category, const UserINFOs& accounts);
    virtual ~TBaseADesSite();
    TBaseADesSite(const TBaseADesSite&) = delete;
    TBaseADesSite& operator=(const TBaseADesSite&) = delete;

    // True when the post fields are ready; the caller then reads PostFields, PostPageURL (the
    // submission's referer) and Account.Cookies (the submission's cookies). False with
    // FailReason set: nothing should be posted.
    virtual bool PreparePostFields() = 0;
    // PreparePostFields, again with the next free account while the post page says the account
    // posted too recently; tries counts every preparation, up to maxTries.
    bool PrepareWithPatience(int& tries, int maxTries);
    virtual void PostPageAddress(std::string& address) { address.clear(); }
    // Gives the account back to the pool, saying how its post went.
    void ReleaseAccount(AccountPool::Outcome outcome, int waitSeconds = 0);

    TBBSconfig Config;
    UserINFOs Accounts;
    // Shared by the postings of a run; without one the site makes its own of Accounts.
    std::shared_ptr<AccountPool> Pool;
    TUserINFO Account;
    TUserCostumElements CustomItems;
    TPostInfo PostFields;
    int Category = FormPost;
    std::string BoardID;
    std::string TopicID;
    std::string PostPageURL;
    std::string PageText;
    std::string FailReason;
    // The post page said the account posted too recently (the forum's FloodInfo): try later.
    bool TooFast = false;
    int WaitSeconds = 0;
    // Progress worth showing (an account logged in first) and the caller's stop request.
    std::function<void(const std::string& text)> Say;
    std::function<bool()> Stopped;

protected:
    store::TDM_DB& db();
    bool leaseAccount();

private:
    std::unique_ptr<store::TDM_DB> m_db;
    bool m_leased = false;
    std::optional<TPostInfo> m_configured; // the fields as given, for another preparation
};

// A forum posted to through its own post form.
class TCustomDesSite final : public TBaseADesSite
{
public:
    using TBaseADesSite::TBaseADesSite;
    bool PreparePostFields() override;
    void PostPageAddress(std::string& address) override;

private:
    bool fetchPostPage();
};

// A forum posted to through the server-side plugin script: nothing to fetch.
class TServerSidePluginSite final : public TBaseADesSite
{
public:
    using TBaseADesSite::TBaseADesSite;
    bool PreparePostFields() override
    {
        PageText.clear();
        return true;
    }
};

// A new key code for a server-side plugin: a fresh GUID without "-", "{" and "}", 30 characters.
std::string CreateKeyCode();

} // namespace gw::forum
