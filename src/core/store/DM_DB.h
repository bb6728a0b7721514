#pragma once

#include "Database.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/text/NameValueList.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// The configuration data module: rule categories, rules and their items, forums, boards,
// form fields, accounts and their custom values. Each owner keeps its own instance (and so
// its own connection) and uses it from one thread. Errors of the store propagate as
// StoreError except where an operation reports failure by its result. Stored passwords are
// protected on write and handed out plain.
class TDM_DB final
{
public:
    // Opens the database of the home folder, or the given file.
    TDM_DB();
    explicit TDM_DB(const std::filesystem::path& databaseFile);
    TDM_DB(const TDM_DB&) = delete;
    TDM_DB& operator=(const TDM_DB&) = delete;

    Database& database() { return m_db; }

    // Rule categories.
    bool AddaType(const std::string& name);
    bool EditType(const std::string& newName, const std::string& oldName);
    bool DeleteAType(const std::string& name);
    std::vector<std::string> GetSiteType();
    std::string GetSiteTypeID(const std::string& name);
    std::string GetSiteName(int categoryId);
    std::vector<std::string> GetSiteListByValue(const std::string& categoryName);
    // The same rules with their IDs, so that two rules of one title stay two.
    std::vector<std::pair<int, std::string>> GetRulesOfCategory(const std::string& categoryName);
    text::NameValueList ResourceList();
    bool GetNullSiteType(text::NameValueList& list);

    // Rules.
    int SaveBaseInfo(const model::Rule& rule);
    bool SavedetailInfo(const model::Rule& rule);
    model::Rule GetTSiteInfo(const std::string& key, bool byId);
    bool DeleteASite(const std::string& key, bool byId);
    bool SiteExists(const std::string& title);
    std::string GetResNameOrID(const std::string& key, bool byId);
    std::string GetSiteSurl(int ruleId);
    std::vector<std::string> ResListF();
    // The columns the editor never writes (FrameNameOfList and the proxy), for import paths
    // that bring them with a rule.
    void SaveImportedColumns(const model::Rule& rule);

    // Processing items.
    model::ProcessingItems GetAllResLibInfosByASiteID(int ruleId);
    bool SaveResLibInf(const model::ProcessingItem& item);
    bool DeleteAResLibInf(int ruleId, const std::string& name);

    // Forums.
    int GetSiteList(std::vector<std::string>& names);
    bool InitsitelistF(std::vector<std::string>& names);
    std::vector<std::array<std::string, 3>> InitSiteList();
    int GetAvalidSite();
    bool SetAvalidAsFalse(const std::string& forumId);
    bool AddBBs(const model::Forum& forum);
    bool EditBBSConfig(const model::Forum& forum);
    int GetSiteInfo(const std::string& name, model::Forum& forum);
    model::Forum GetBBSConfig(const std::string& key, bool byId);
    bool IsSiteRepeat(const std::string& value, bool byName);
    std::string GetBBsName(int forumId);
    std::string GetBBsID(const std::string& name);
    bool DeleteSite(const std::string& name);

    // Boards.
    std::vector<std::string> GetForumList(int forumId);
    text::NameValueList GetForumListInfo(int forumId);
    text::NameValueList GetForumListAndID(int forumId);
    std::string GetForumName(int boardNumber, int forumId);
    std::string GetForumID(const std::string& boardName, int forumId);
    bool UpdateBBsForumList(int forumId, const std::string& boardName, const std::string& boardNumber);
    void DeleteAForumID(int forumId, const std::string& boardName);
    bool SaveForumList(int forumId, const text::NameValueList& boards);

    // Form fields.
    model::LoginFields GetBBSLogonElementByarray(int forumId);
    model::FormFields GetBBspostValueByArray(int forumId);
    std::vector<std::string> GetBBSPostValueList(int forumId);
    std::string GetBBsCurrentConfElement(const std::string& name, int formType, int forumId);
    bool UpdateBBsElement(int forumId, const std::string& name, int varType, int formType, const std::string& value);
    void DeleteBbsElement(int forumId, int formType, const std::string& name);
    bool DeleteABbsElements(int forumId);
    // Every field of the forum, login, post and reply, in table order.
    model::FormFields GetAllBbsElements(int forumId);
    std::string ElementInfoCap(const std::string& elementKind);

    // Accounts. The array outputs are written only when there is something to write.
    void GetUserInfos(int forumId, model::Accounts& users);
    void UserInfosResult(int forumId, model::Accounts& users);
    void GetAUserInfo(int forumId, const std::string& userName, model::Accounts& users);
    text::NameValueList GetAUserBasicINfo(const std::string& key, bool byId, int forumId);
    std::vector<std::string> GetUserNameList(int forumId);
    text::NameValueList GetUserNameAndPasswordList(int forumId);
    std::vector<std::pair<std::string, std::string>> InitUserList(int forumId);
    bool EditUser(int accountId, int forumId, const std::string& password, const std::string& userName);
    bool SaveUserList(int forumId, const text::NameValueList& accounts);
    void DeleteUser(const std::string& userName, const std::string& forumId);
    void UpdateUserCookies(const std::string& userName, const std::string& cookies, int forumId);

    // Custom values of accounts.
    std::vector<std::string> GetUserElement();
    std::vector<std::pair<std::string, std::string>> GetUserElementInfo(int accountId);
    model::AccountValues GetUserElementInfoByarray(int accountId);
    model::AccountValues GetUserElementInfoByarrayF(int accountId) { return GetUserElementInfoByarray(accountId); }
    void SaveUserElement(int accountId, const std::string& title, const std::string& value);
    void DeleteUserCustomInf(int accountId, const std::string& title);

    // Exchange files ("SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg") in the
    // home folder. Files for packets carry no passwords; the rule copy keeps them protected.
    bool SaveSiteConfigToFile(const std::string& title, bool forPacket = true);
    bool SaveResLibToFile(int ruleId);
    bool SaveBBsConfigToFile(const std::string& name, bool forPacket = true);
    bool SaveBbsElementLibToFile(int forumId);
    // Merge the files into the database as a new rule or forum, in one transaction. False with
    // LastMessage set when the rule file does not fit this database. Throws StoreError for a
    // missing or damaged file.
    bool ImportSiteConfig(const std::string& newTitle);
    bool ImporteBBSConfig(const std::string& newName);
    static std::filesystem::path ExchangeFile(const char* name);
    std::string LastMessage;

private:
    void deleteRuleRows(int ruleId);
    void deleteAccountRows(int accountId);
    void clearActiveForums(int exceptId);
    void writeForum(const model::Forum& forum, bool insert);
    model::Accounts readUsers(int forumId, const std::string* userName);

    Database m_db;
};

// Integer value of an identity given as text ("0" and garbage both mean none).
int toId(const std::string& text);

} // namespace gw::store
