#include "DM_DB.h"

#include "Home.h"
#include "RecordBinding.h"
#include "Schema.h"

#include <charconv>
#include <variant>

namespace gw::store {

namespace {

using model::ProcessingItem;
using model::Rule;

// Column sets written by the two steps of saving a rule.
constexpr std::string_view kBaseColumns[] = { "Title",
                                              "SURL",
                                              "TargetForum",
                                              "TargetFID",
                                              "Remark",
                                              "SiteTypeID",
                                              "CharSet",
                                              "LogonURL",
                                              "Logon",
                                              "IECookies",
                                              "LogOnPostUrl",
                                              "LogOnInfo",
                                              "ListURLRegReplace",
                                              "CTitleRegReplace",
                                              "CContentRegReplace",
                                              "TitleScript",
                                              "ContentScript",
                                              "FK" };
// The order here sets both the order of the placeholders and the order of binding in
// SavedetailInfo, so a column can be added or moved in this one place. Each name must also be a
// field of TSiteInfo, since the value is looked up by it.
constexpr std::string_view kDetailColumns[] = { "UrlType",
                                                "ListStartStr",
                                                "ListEndtStr",
                                                "URLinclude",
                                                "URLexclude",
                                                "JavaABSUrl",
                                                "JavaUrlStart",
                                                "JavaUrlEnd",
                                                "ListPageType",
                                                "ListNextPageStartCode",
                                                "ListNextPageEndCode",
                                                "ListURLBachAppendURL",
                                                "ListURLBachAppendStartCode",
                                                "ListURLBachAppendEndCode",
                                                "HMURLBach",
                                                "CTitleStart",
                                                "CTitleEnd",
                                                "CTextStart",
                                                "CTextEnd",
                                                "CArticalUBBCode",
                                                "CTextMatchNum",
                                                "CTextLinkSign",
                                                "CPageType",
                                                "CTextNextPageStartCode",
                                                "CTextNextPageEndCode",
                                                "CBaseURL",
                                                "CTextPageURlwPars",
                                                "CTextPageFrom",
                                                "CTextPageTo",
                                                "CTextPageListBatch",
                                                "CAttachUrlInclude",
                                                "CAttachMimeType",
                                                "CAttachSavePath",
                                                "FtpIP",
                                                "FtpPort",
                                                "FtpUser",
                                                "FtpPassword",
                                                "FtpSavePath",
                                                "CorrURL",
                                                "UbbType",
                                                "UseUrlTitle",
                                                "ClearTagOptions",
                                                "CLocalAttachTypes",
                                                "SkipSynonyms" };

} // namespace

// Accepts the text only when all of it is one number that fits an int: "12" gives 12, while "12a",
// " 12" and "99999999999" give 0. A minus sign is allowed, so "-3" gives -3.
int toId(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

TDM_DB::TDM_DB()
    : TDM_DB(Home::databaseLocation())
{
}

TDM_DB::TDM_DB(const std::filesystem::path& databaseFile)
    : m_db(databaseFile)
{
}

// ---- Rule categories ----

bool TDM_DB::addaType(const std::string& name)
{
    if (getSiteTypeId(name) != "0")
        return false;
    Statement(m_db, "INSERT INTO SiteType (IDContent) VALUES (?)").bindAll(name).run();
    return true;
}

bool TDM_DB::editType(const std::string& newName, const std::string& oldName)
{
    if (getSiteTypeId(newName) != "0")
        return false;
    Statement(m_db, "UPDATE SiteType SET IDContent = ? WHERE IDContent = ?").bindAll(newName, oldName).run();
    return true;
}

bool TDM_DB::deleteAType(const std::string& name)
{
    const int id = toId(getSiteTypeId(name));
    Transaction transaction(m_db);
    Statement(m_db, "DELETE FROM SiteType WHERE IDContent = ?").bindAll(name).run();
    if (id != 0) {
        Statement rules(m_db, "SELECT ID FROM SiteList WHERE SiteTypeID = ? ORDER BY ID");
        rules.bindAll(id);
        std::vector<int> ids;
        while (rules.step())
            ids.push_back(rules.integer(0));
        for (const int ruleId : ids)
            deleteRuleRows(ruleId);
    }
    transaction.commit();
    return true;
}

std::vector<std::string> TDM_DB::getSiteType()
{
    Statement statement(m_db, "SELECT IDContent FROM SiteType ORDER BY ID");
    return statement.texts();
}

std::string TDM_DB::getSiteTypeId(const std::string& name)
{
    Statement statement(m_db, "SELECT ID FROM SiteType WHERE IDContent = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    return statement.step() ? std::to_string(statement.integer(0)) : "0";
}

std::string TDM_DB::getSiteName(int categoryId)
{
    Statement statement(m_db, "SELECT IDContent FROM SiteType WHERE ID = ?");
    statement.bindAll(categoryId);
    return statement.step() ? statement.text(0) : "";
}

std::vector<std::string> TDM_DB::getSiteListByValue(const std::string& categoryName)
{
    Statement statement(m_db,
                        "SELECT Title FROM SiteList WHERE SiteTypeID IN "
                        "(SELECT ID FROM SiteType WHERE IDContent = ?) ORDER BY ID");
    statement.bindAll(categoryName);
    return statement.texts();
}

std::vector<std::pair<int, std::string>> TDM_DB::getRulesOfCategory(const std::string& categoryName)
{
    Statement statement(m_db,
                        "SELECT ID, Title FROM SiteList WHERE SiteTypeID IN "
                        "(SELECT ID FROM SiteType WHERE IDContent = ?) ORDER BY ID");
    statement.bindAll(categoryName);
    std::vector<std::pair<int, std::string>> rules;
    while (statement.step())
        rules.emplace_back(statement.integer(0), statement.text(1));
    return rules;
}

text::NameValueList TDM_DB::resourceList()
{
    Statement statement(m_db,
                        "SELECT SiteList.Title, SiteType.IDContent FROM SiteList "
                        "LEFT JOIN SiteType ON SiteType.ID = SiteList.SiteTypeID ORDER BY SiteList.ID");
    text::NameValueList list;
    while (statement.step()) {
        const std::string category = statement.text(1);
        list.append(statement.text(0), category.empty() ? "需重设" : category);
    }
    return list;
}

bool TDM_DB::getNullSiteType(text::NameValueList& list)
{
    try {
        Statement statement(m_db,
                            "SELECT Title,SiteTypeID  FROM SiteList  WHERE  SiteTypeID not in "
                            "( SELECT ID as SiteTypeID  FROM SiteType)");
        while (statement.step())
            list.append(statement.text(0), std::to_string(statement.integer(1)));
    } catch (const StoreError&) {
        return false;
    }
    return list.size() > 0;
}

// ---- Rules ----

int TDM_DB::saveBaseInfo(const model::Rule& rule)
{
    bool exists = false;
    if (rule.id != 0) {
        Statement find(m_db, "SELECT 1 FROM SiteList WHERE ID = ?");
        find.bindAll(rule.id);
        exists = find.step();
    }
    std::string sql;
    if (exists) {
        sql = "UPDATE SiteList SET ";
        for (std::size_t i = 0; i < std::size(kBaseColumns); ++i)
            sql += (i ? ", \"" : "\"") + std::string(kBaseColumns[i]) + "\" = ?";
        sql += " WHERE ID = ?";
    } else {
        // A stale identity is kept when the row is missing, so callers can go on using it.
        sql = "INSERT INTO SiteList (";
        std::string values;
        if (rule.id != 0) {
            sql += "ID, ";
            values += "?, ";
        }
        for (std::size_t i = 0; i < std::size(kBaseColumns); ++i) {
            sql += (i ? ", \"" : "\"") + std::string(kBaseColumns[i]) + "\"";
            values += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + values + ")";
    }
    Statement statement(m_db, sql);
    int index = 0;
    if (!exists && rule.id != 0)
        statement.bind(++index, rule.id);
    for (const auto column : kBaseColumns)
        bindField(statement, ++index, rule, fieldNamed<model::Rule>(column));
    if (exists)
        statement.bind(++index, rule.id);
    statement.run();
    return exists || rule.id != 0 ? rule.id : static_cast<int>(m_db.lastInsertId());
}

bool TDM_DB::savedetailInfo(const model::Rule& rule)
{
    std::string sql = "UPDATE SiteList SET ";
    for (std::size_t i = 0; i < std::size(kDetailColumns); ++i)
        sql += (i ? ", \"" : "\"") + std::string(kDetailColumns[i]) + "\" = ?";
    sql += " WHERE ID = ?";
    Statement statement(m_db, sql);
    int index = 0;
    for (const auto column : kDetailColumns)
        bindField(statement, ++index, rule, fieldNamed<model::Rule>(column));
    statement.bind(++index, rule.id);
    statement.run();
    return true;
}

model::Rule TDM_DB::getTSiteInfo(const std::string& key, bool byId)
{
    Statement statement(m_db,
                        selectAll<model::Rule>("SiteList") + (byId ? " WHERE ID = ?" : " WHERE Title = ?")
                            + " ORDER BY ID LIMIT 1");
    if (byId)
        statement.bindAll(toId(key));
    else
        statement.bindAll(key);
    return statement.step() ? readRecord<model::Rule>(statement) : model::Rule {};
}

// Removes a rule with everything that hangs on it; the tables name the rule's ID differently
// (TypeIndex, SiteID, RouleID). It opens no transaction itself, so callers wrap it in one to keep
// a failure from leaving half a rule.
void TDM_DB::deleteRuleRows(int ruleId)
{
    Statement(m_db, "DELETE FROM SiteList WHERE ID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM ResLib WHERE TypeIndex = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM HistoryInfo WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM AttachHistory WHERE RouleID = ?").bindAll(ruleId).run();
    // Sample pages know only their sample, not the rule, so they must go before the RuleSample
    // rows through which this subquery finds them.
    Statement(m_db, "DELETE FROM RuleSamplePage WHERE SampleID IN (SELECT ID FROM RuleSample WHERE SiteID = ?)")
        .bindAll(ruleId)
        .run();
    Statement(m_db, "DELETE FROM RuleSample WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM RuleCheck WHERE SiteID = ?").bindAll(ruleId).run();
}

bool TDM_DB::deleteASite(const std::string& key, bool byId)
{
    Statement find(m_db,
                   byId ? "SELECT ID FROM SiteList WHERE ID = ?"
                        : "SELECT ID FROM SiteList WHERE Title = ? ORDER BY ID LIMIT 1");
    if (byId)
        find.bindAll(toId(key));
    else
        find.bindAll(key);
    if (!find.step())
        return true;
    const int id = find.integer(0);
    Transaction transaction(m_db);
    deleteRuleRows(id);
    transaction.commit();
    return true;
}

bool TDM_DB::siteExists(const std::string& title)
{
    Statement statement(m_db, "SELECT 1 FROM SiteList WHERE Title = ? LIMIT 1");
    statement.bindAll(title);
    return statement.step();
}

std::string TDM_DB::getResNameOrId(const std::string& key, bool byId)
{
    if (byId) {
        Statement statement(m_db, "SELECT Title FROM SiteList WHERE ID = ?");
        statement.bindAll(toId(key));
        return statement.step() ? statement.text(0) : "";
    }
    Statement statement(m_db, "SELECT ID FROM SiteList WHERE Title = ? ORDER BY ID LIMIT 1");
    statement.bindAll(key);
    return statement.step() ? std::to_string(statement.integer(0)) : "0";
}

std::string TDM_DB::getSiteSurl(int ruleId)
{
    Statement statement(m_db, "SELECT SURL FROM SiteList WHERE ID = ?");
    statement.bindAll(ruleId);
    return statement.step() ? statement.text(0) : "";
}

std::vector<std::string> TDM_DB::resListF()
{
    Statement statement(m_db, "SELECT Title FROM SiteList ORDER BY ID");
    return statement.texts();
}

void TDM_DB::saveImportedColumns(const model::Rule& rule)
{
    Statement(m_db,
              "UPDATE SiteList SET FrameNameOfList = ?, ProxyHost = ?, ProxyPort = ?, ProxyUser = ?, "
              "ProxyPassword = ? WHERE ID = ?")
        .bindAll(rule.listFrameName, rule.proxyHost, rule.proxyPort, rule.proxyUser,
                 Schema::stored("ProxyPassword", rule.proxyPassword), rule.id)
        .run();
}

// ---- Processing items ----

model::ProcessingItems TDM_DB::getAllResLibInfosByASiteId(int ruleId)
{
    Statement statement(m_db, selectAll<model::ProcessingItem>("ResLib") + " WHERE TypeIndex = ? ORDER BY ID");
    statement.bindAll(ruleId);
    model::ProcessingItems items;
    while (statement.step())
        items.push_back(readRecord<model::ProcessingItem>(statement));
    return items;
}

bool TDM_DB::saveResLibInf(const model::ProcessingItem& item)
{
    try {
        Statement find(m_db,
                       item.id <= 0 ? "SELECT ID FROM ResLib WHERE TypeIndex = ? AND Name = ? ORDER BY ID LIMIT 1"
                                    : "SELECT ID FROM ResLib WHERE TypeIndex = ? AND ID = ? ORDER BY ID LIMIT 1");
        if (item.id <= 0)
            find.bindAll(item.ruleId, item.name);
        else
            find.bindAll(item.ruleId, item.id);
        Transaction transaction(m_db);
        const bool found = find.step();
        const int rowId = found ? find.integer(0) : 0;
        find.reset();

        std::string columns;
        std::string placeholders;
        std::string assignments;
        for (const auto& field : model::ProcessingItem::fields()) {
            if (field.name == "ID")
                continue;
            const std::string quoted = "\"" + std::string(field.name) + "\"";
            columns += (columns.empty() ? "" : ", ") + quoted;
            placeholders += placeholders.empty() ? "?" : ", ?";
            assignments += (assignments.empty() ? "" : ", ") + quoted + " = ?";
        }
        Statement write(m_db,
                        found ? "UPDATE ResLib SET " + assignments + " WHERE ID = ?"
                              : "INSERT INTO ResLib (" + columns + ") VALUES (" + placeholders + ")");
        int index = 0;
        for (const auto& field : model::ProcessingItem::fields()) {
            if (field.name != "ID")
                bindField(write, ++index, item, field);
        }
        if (found)
            write.bind(++index, rowId);
        write.run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool TDM_DB::deleteAResLibInf(int ruleId, const std::string& name)
{
    Statement(m_db, "DELETE FROM ResLib WHERE TypeIndex = ? AND Name = ?").bindAll(ruleId, name).run();
    return true;
}

} // namespace gw::store
