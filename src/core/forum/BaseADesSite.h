#pragma once

#include "BBSconfig.h"
#include "ForumRecords.h"

#include <memory>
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
    // submission's referer) and Account.Cookies (the submission's cookies).
    virtual bool PreparePostFields() = 0;
    virtual void Hook() {}
    virtual void PostPageAddress(std::string& address) { address.clear(); }

    TBBSconfig Config;
    UserINFOs Accounts;
    TUserINFO Account;
    TUserCostumElements CustomItems;
    TPostInfo PostFields;
    int Category = FormPost;
    std::string BoardID;
    std::string TopicID;
    std::string PostPageURL;
    std::string PageText;

protected:
    store::TDM_DB& db();

private:
    std::unique_ptr<store::TDM_DB> m_db;
};

// A forum posted to through its own post form.
class TCustomDesSite final : public TBaseADesSite
{
public:
    using TBaseADesSite::TBaseADesSite;
    bool PreparePostFields() override;
    void PostPageAddress(std::string& address) override;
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
