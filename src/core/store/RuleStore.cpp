#include "RuleStore.h"

#include "RecordBinding.h"
#include "Schema.h"

namespace gw::store {

namespace {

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
                                                "SkipSynonyms",
                                                "AutoContent",
                                                "SkipSimilar",
                                                "Render",
                                                "RenderWait",
                                                "RenderTimeout" };

} // namespace

// ---- Categories ----

bool RuleStore::addCategory(const std::string& name)
{
    if (categoryId(name))
        return false;
    Statement(m_db, "INSERT INTO SiteType (IDContent) VALUES (?)").bindAll(name).run();
    return true;
}

bool RuleStore::renameCategory(const std::string& oldName, const std::string& newName)
{
    if (categoryId(newName))
        return false;
    Statement(m_db, "UPDATE SiteType SET IDContent = ? WHERE IDContent = ?").bindAll(newName, oldName).run();
    return true;
}

void RuleStore::deleteCategory(const std::string& name)
{
    const auto id = categoryId(name);
    Transaction transaction(m_db);
    Statement(m_db, "DELETE FROM SiteType WHERE IDContent = ?").bindAll(name).run();
    if (id) {
        Statement rules(m_db, "SELECT ID FROM SiteList WHERE SiteTypeID = ? ORDER BY ID");
        rules.bindAll(*id);
        std::vector<int> ids;
        while (rules.step())
            ids.push_back(rules.integer(0));
        for (const int ruleId : ids)
            deleteRuleRows(ruleId);
    }
    transaction.commit();
}

std::vector<std::string> RuleStore::categories()
{
    Statement statement(m_db, "SELECT IDContent FROM SiteType ORDER BY ID");
    return statement.texts();
}

std::optional<int> RuleStore::categoryId(const std::string& name)
{
    Statement statement(m_db, "SELECT ID FROM SiteType WHERE IDContent = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    return statement.step() ? std::optional(statement.integer(0)) : std::nullopt;
}

std::optional<std::string> RuleStore::categoryName(int categoryId)
{
    Statement statement(m_db, "SELECT IDContent FROM SiteType WHERE ID = ?");
    statement.bindAll(categoryId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

std::vector<std::string> RuleStore::titlesIn(const std::string& category)
{
    std::vector<std::string> titles;
    for (auto& [id, title] : rulesIn(category))
        titles.push_back(std::move(title));
    return titles;
}

std::vector<std::pair<int, std::string>> RuleStore::rulesIn(const std::string& category)
{
    Statement statement(m_db,
                        "SELECT ID, Title FROM SiteList WHERE SiteTypeID IN "
                        "(SELECT ID FROM SiteType WHERE IDContent = ?) ORDER BY ID");
    statement.bindAll(category);
    std::vector<std::pair<int, std::string>> rules;
    while (statement.step())
        rules.emplace_back(statement.integer(0), statement.text(1));
    return rules;
}

text::NameValueList RuleStore::titlesWithCategories()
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

text::NameValueList RuleStore::withoutCategory()
{
    Statement statement(m_db,
                        "SELECT Title, SiteTypeID FROM SiteList WHERE SiteTypeID NOT IN (SELECT ID FROM SiteType) "
                        "ORDER BY ID");
    text::NameValueList list;
    while (statement.step())
        list.append(statement.text(0), std::to_string(statement.integer(1)));
    return list;
}

// ---- Rules ----

int RuleStore::defaultCategory()
{
    Statement first(m_db, "SELECT ID FROM SiteType ORDER BY ID LIMIT 1");
    if (first.step())
        return first.integer(0);
    addCategory(kDefaultCategory);
    return categoryId(kDefaultCategory).value_or(0);
}

int RuleStore::saveBasics(const model::Rule& given)
{
    model::Rule rule = given;
    if (rule.categoryId == 0)
        rule.categoryId = defaultCategory();
    bool exists = false;
    if (rule.id != 0) {
        Statement find(m_db, "SELECT 1 FROM SiteList WHERE ID = ?");
        find.bindAll(rule.id);
        exists = find.exists();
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

void RuleStore::saveDetails(const model::Rule& rule)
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
}

std::optional<model::Rule> RuleStore::find(int ruleId)
{
    Statement statement(m_db, selectAll<model::Rule>("SiteList") + " WHERE ID = ?");
    statement.bindAll(ruleId);
    return statement.step() ? std::optional(readRecord<model::Rule>(statement)) : std::nullopt;
}

std::optional<model::Rule> RuleStore::findByTitle(const std::string& title)
{
    Statement statement(m_db, selectAll<model::Rule>("SiteList") + " WHERE Title = ? ORDER BY ID LIMIT 1");
    statement.bindAll(title);
    return statement.step() ? std::optional(readRecord<model::Rule>(statement)) : std::nullopt;
}

void RuleStore::deleteRuleRows(int ruleId)
{
    Statement(m_db, "DELETE FROM SiteList WHERE ID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM ResLib WHERE TypeIndex = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM HistoryInfo WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM AttachHistory WHERE RouleID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM RuleSamplePage WHERE SampleID IN (SELECT ID FROM RuleSample WHERE SiteID = ?)")
        .bindAll(ruleId)
        .run();
    Statement(m_db, "DELETE FROM RuleSample WHERE SiteID = ?").bindAll(ruleId).run();
    Statement(m_db, "DELETE FROM RuleCheck WHERE SiteID = ?").bindAll(ruleId).run();
}

void RuleStore::remove(int ruleId)
{
    Transaction transaction(m_db);
    deleteRuleRows(ruleId);
    transaction.commit();
}

std::optional<std::string> RuleStore::titleOf(int ruleId)
{
    Statement statement(m_db, "SELECT Title FROM SiteList WHERE ID = ?");
    statement.bindAll(ruleId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

std::optional<int> RuleStore::idOf(const std::string& title)
{
    Statement statement(m_db, "SELECT ID FROM SiteList WHERE Title = ? ORDER BY ID LIMIT 1");
    statement.bindAll(title);
    return statement.step() ? std::optional(statement.integer(0)) : std::nullopt;
}

std::vector<std::string> RuleStore::titles()
{
    Statement statement(m_db, "SELECT Title FROM SiteList ORDER BY ID");
    return statement.texts();
}

void RuleStore::saveImportedColumns(const model::Rule& rule)
{
    Statement(m_db,
              "UPDATE SiteList SET FrameNameOfList = ?, ProxyHost = ?, ProxyPort = ?, ProxyUser = ?, "
              "ProxyPassword = ? WHERE ID = ?")
        .bindAll(rule.listFrameName, rule.proxyHost, rule.proxyPort, rule.proxyUser,
                 Schema::stored("ProxyPassword", rule.proxyPassword), rule.id)
        .run();
}

// ---- Processing items ----

model::ProcessingItems RuleStore::itemsOf(int ruleId)
{
    Statement statement(m_db, selectAll<model::ProcessingItem>("ResLib") + " WHERE TypeIndex = ? ORDER BY ID");
    statement.bindAll(ruleId);
    model::ProcessingItems items;
    while (statement.step())
        items.push_back(readRecord<model::ProcessingItem>(statement));
    return items;
}

bool RuleStore::saveItem(const model::ProcessingItem& item)
{
    try {
        Transaction transaction(m_db);
        Statement find(m_db,
                       item.id <= 0 ? "SELECT ID FROM ResLib WHERE TypeIndex = ? AND Name = ? ORDER BY ID LIMIT 1"
                                    : "SELECT ID FROM ResLib WHERE TypeIndex = ? AND ID = ? ORDER BY ID LIMIT 1");
        if (item.id <= 0)
            find.bindAll(item.ruleId, item.name);
        else
            find.bindAll(item.ruleId, item.id);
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

void RuleStore::deleteItem(int ruleId, const std::string& name)
{
    Statement(m_db, "DELETE FROM ResLib WHERE TypeIndex = ? AND Name = ?").bindAll(ruleId, name).run();
}

} // namespace gw::store
