#pragma once

#include "Database.h"
#include "core/model/ForumRecords.h"
#include "core/text/NameValueList.h"

#include <optional>
#include <string>
#include <vector>

namespace gw::store {

// The accounts of the forums and their custom values, over a connection of the owner's.
// Passwords and cookies are protected on write and handed out plain. Errors of the store
// propagate as StoreError except where a result says how it went.
class AccountStore final
{
public:
    explicit AccountStore(Database& db)
        : m_db(db)
    {
    }

    // A forum's accounts in the order they were added.
    model::Accounts of(int forumId);
    std::optional<model::Account> find(int accountId);
    std::optional<model::Account> find(int forumId, const std::string& userName);
    // Newest first, as the account lists show them.
    std::vector<std::string> userNames(int forumId);
    // User name to password, in the order they were added.
    text::NameValueList passwords(int forumId);
    // Updates the account of that ID, or adds one for ID 0. False when the store refused.
    bool save(int accountId, int forumId, const std::string& userName, const std::string& password);
    // Replaces the forum's accounts (user name to password). An account listed again under its
    // name keeps its custom values; those of accounts no longer listed go with them. False when
    // the store refused.
    bool saveAll(int forumId, const text::NameValueList& passwords);
    void remove(int forumId, const std::string& userName);
    // Every account of the forum with its custom values, inside the caller's transaction.
    void removeAllOf(int forumId);
    void saveCookies(int forumId, const std::string& userName, const std::string& cookies);

    // Custom values: the titles any account uses (newest first), one account's values.
    std::vector<std::string> valueTitles();
    model::AccountValues valuesOf(int accountId);
    void saveValue(int accountId, const std::string& title, const std::string& value);
    void deleteValue(int accountId, const std::string& title);

private:
    model::Accounts read(int forumId, const std::string* userName);
    void deleteRows(int accountId);

    Database& m_db;
};

} // namespace gw::store
