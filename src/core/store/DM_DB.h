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
    bool addaType(const std::string& name);
    bool editType(const std::string& newName, const std::string& oldName);
    bool deleteAType(const std::string& name);
    std::vector<std::string> getSiteType();
    std::string getSiteTypeId(const std::string& name);
    std::string getSiteName(int categoryId);
    std::vector<std::string> getSiteListByValue(const std::string& categoryName);
    // The same rules with their IDs, so that two rules of one title stay two.
    std::vector<std::pair<int, std::string>> getRulesOfCategory(const std::string& categoryName);
    text::NameValueList resourceList();
    bool getNullSiteType(text::NameValueList& list);

    // Rules.
    int saveBaseInfo(const model::Rule& rule);
    bool savedetailInfo(const model::Rule& rule);
    model::Rule getTSiteInfo(const std::string& key, bool byId);
    bool deleteASite(const std::string& key, bool byId);
    bool siteExists(const std::string& title);
    std::string getResNameOrId(const std::string& key, bool byId);
    std::string getSiteSurl(int ruleId);
    std::vector<std::string> resListF();
    // The columns the editor never writes (FrameNameOfList and the proxy), for import paths
    // that bring them with a rule.
    void saveImportedColumns(const model::Rule& rule);

    // Processing items.
    model::ProcessingItems getAllResLibInfosByASiteId(int ruleId);
    bool saveResLibInf(const model::ProcessingItem& item);
    bool deleteAResLibInf(int ruleId, const std::string& name);

    // Forums.
    int getSiteList(std::vector<std::string>& names);
    bool initsitelistF(std::vector<std::string>& names);
    std::vector<std::array<std::string, 3>> initSiteList();
    int getAvalidSite();
    bool setAvalidAsFalse(const std::string& forumId);
    bool addBBs(const model::Forum& forum);
    bool editBbsConfig(const model::Forum& forum);
    int getSiteInfo(const std::string& name, model::Forum& forum);
    model::Forum getBbsConfig(const std::string& key, bool byId);
    bool isSiteRepeat(const std::string& value, bool byName);
    std::string getBBsName(int forumId);
    std::string getBBsId(const std::string& name);
    bool deleteSite(const std::string& name);

    // Boards.
    std::vector<std::string> getForumList(int forumId);
    text::NameValueList getForumListInfo(int forumId);
    text::NameValueList getForumListAndId(int forumId);
    std::string getForumName(int boardNumber, int forumId);
    std::string getForumId(const std::string& boardName, int forumId);
    bool updateBBsForumList(int forumId, const std::string& boardName, const std::string& boardNumber);
    void deleteAForumId(int forumId, const std::string& boardName);
    bool saveForumList(int forumId, const text::NameValueList& boards);

    // Form fields.
    model::LoginFields getBbsLogonElementByarray(int forumId);
    model::FormFields getBBspostValueByArray(int forumId);
    std::vector<std::string> getBbsPostValueList(int forumId);
    std::string getBBsCurrentConfElement(const std::string& name, int formType, int forumId);
    bool updateBBsElement(int forumId, const std::string& name, int varType, int formType, const std::string& value);
    void deleteBbsElement(int forumId, int formType, const std::string& name);
    bool deleteABbsElements(int forumId);
    // Every field of the forum, login, post and reply, in table order.
    model::FormFields getAllBbsElements(int forumId);
    std::string elementInfoCap(const std::string& elementKind);

    // Accounts. The array outputs are written only when there is something to write.
    void getUserInfos(int forumId, model::Accounts& users);
    void userInfosResult(int forumId, model::Accounts& users);
    void getAUserInfo(int forumId, const std::string& userName, model::Accounts& users);
    text::NameValueList getAUserBasicINfo(const std::string& key, bool byId, int forumId);
    std::vector<std::string> getUserNameList(int forumId);
    text::NameValueList getUserNameAndPasswordList(int forumId);
    std::vector<std::pair<std::string, std::string>> initUserList(int forumId);
    bool editUser(int accountId, int forumId, const std::string& password, const std::string& userName);
    bool saveUserList(int forumId, const text::NameValueList& accounts);
    void deleteUser(const std::string& userName, const std::string& forumId);
    void updateUserCookies(const std::string& userName, const std::string& cookies, int forumId);

    // Custom values of accounts.
    std::vector<std::string> getUserElement();
    std::vector<std::pair<std::string, std::string>> getUserElementInfo(int accountId);
    model::AccountValues getUserElementInfoByarray(int accountId);
    model::AccountValues getUserElementInfoByarrayF(int accountId) { return getUserElementInfoByarray(accountId); }
    void saveUserElement(int accountId, const std::string& title, const std::string& value);
    void deleteUserCustomInf(int accountId, const std::string& title);

    // Exchange files ("SiteList.cfg", "ResLib.cfg", "BBsConfig.cfg", "BbsElementLib.cfg") in the
    // home folder. Files for packets carry no passwords; the rule copy keeps them protected.
    bool saveSiteConfigToFile(const std::string& title, bool forPacket = true);
    bool saveResLibToFile(int ruleId);
    bool saveBBsConfigToFile(const std::string& name, bool forPacket = true);
    bool saveBbsElementLibToFile(int forumId);
    // Merge the files into the database as a new rule or forum, in one transaction. False with
    // lastMessage set when the rule file does not fit this database. Throws StoreError for a
    // missing or damaged file.
    bool importSiteConfig(const std::string& newTitle);
    bool importeBbsConfig(const std::string& newName);
    static std::filesystem::path exchangeFile(const char* name);
    std::string lastMessage;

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
