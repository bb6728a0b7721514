#include "Schema.h"

#include "Database.h"
#include "SecretBox.h"
#include "StoreError.h"
#include "core/model/Forum.h"
#include "core/model/ProcessingItem.h"
#include "core/model/Rule.h"
#include "core/text/AsciiCase.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <variant>

namespace gw::store {

namespace {

// The one list of columns that hold secrets; every writer, exporter and display asks the schema.
const std::set<std::string_view> kSecretColumns = { "FtpPassword", "ProxyPassword", "PassWd", "Cookies" };

template <typename Record> std::vector<ColumnDef> columnsOf(std::span<const model::FieldDesc<Record>> fields)
{
    std::vector<ColumnDef> columns;
    for (const auto& field : fields) {
        ColumnType type = ColumnType::Text;
        if (field.name == "ID")
            type = ColumnType::Counter;
        else if (std::holds_alternative<int Record::*>(field.member))
            type = ColumnType::Int;
        else if (std::holds_alternative<bool Record::*>(field.member))
            type = ColumnType::Bool;
        columns.push_back({ std::string(field.name), type, kSecretColumns.contains(field.name) });
    }
    return columns;
}

std::vector<TableDef> makeTables()
{
    using T = ColumnType;
    return {
        { "SiteType", { { "ID", T::Counter }, { "IDContent", T::Text } } },
        { "SiteList", columnsOf(model::Rule::fields()) },
        // Item columns keep the table's own order, which differs from the record's.
        { "ResLib",
          { { "ID", T::Counter },
            { "Name", T::Text },
            { "StartStr", T::Text },
            { "EndStr", T::Text },
            { "PGDStartStr", T::Text },
            { "PGDEndStr", T::Text },
            { "EType", T::Int },
            { "ConstStr", T::Bool },
            { "ComputeType", T::Int },
            { "MatchCount", T::Bool },
            { "TypeIndex", T::Int },
            { "FanWei", T::Int },
            { "ReplaceInfo", T::Bool },
            { "Prefix", T::Text },
            { "Insertposition", T::Int },
            { "ValueN", T::Text },
            { "ClearTagOptions", T::Text },
            { "UbbConv", T::Bool },
            { "QuotaScript", T::Text } } },
        { "BBsConfig", columnsOf(model::Forum::fields()) },
        { "BbsElementLib",
          { { "ID", T::Counter },
            { "Index", T::Int },
            { "Name", T::Text },
            { "TPVAR", T::Text },
            { "Type", T::Int },
            { "VARType", T::Int } } },
        { "ForumList", { { "Fid", T::Text }, { "FCaption", T::Text }, { "BbsIndex", T::Int } } },
        { "UserList",
          { { "ID", T::Counter },
            { "UserName", T::Text },
            { "PassWd", T::Text, true },
            { "Cookies", T::Text, true },
            { "BBSIN", T::Int } } },
        { "UserInfo", { { "UserIndex", T::Int }, { "Title", T::Text }, { "Value", T::Text } } },
        { "ElementInfo", { { "ElementType", T::Text }, { "ElementInfo", T::Text } } },
        { "HistoryInfo",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "URL", T::Text },
            { "Title", T::Text },
            { "Content", T::Text },
            { "Attached", T::Bool },
            { "FdateTemp", T::DateTime } } },
        { "AttachHistory",
          { { "ID", T::Counter },
            { "URL", T::Text },
            { "DesURL", T::Text },
            { "DesFilePath", T::Text },
            { "DesFileName", T::Text },
            { "TempCookies", T::Text },
            { "UserAgent", T::Text },
            { "Referer", T::Text },
            { "PageUrl", T::Text },
            { "DownStat", T::Bool },
            { "RouleID", T::Int },
            { "DownTime", T::DateTime },
            { "UploadStat", T::Bool },
            { "UploadTime", T::DateTime },
            // A failed download stays waiting: how often it failed, why last, when it may be
            // tried again, and whether the monitor gave up on it.
            { "DownTries", T::Int },
            { "LastError", T::Text },
            { "RetryAt", T::DateTime },
            { "GaveUp", T::Bool } } },
        // One row per attempt to post an article: written as an intent before the request goes
        // out and settled after it, so the account pacing, the failures and an interrupted post
        // can be told apart later.
        { "PostLog",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "URL", T::Text },
            { "Title", T::Text },
            { "ForumID", T::Int },
            { "BoardID", T::Text },
            { "UserName", T::Text },
            { "State", T::Int },
            { "Message", T::Text },
            { "FdateTemp", T::DateTime } } },
        // Samples of a rule: what it extracted from a page when the user approved it, and the
        // pages themselves (as fetched), so the rule can be checked again without the site.
        { "RuleSample",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "Kind", T::Text },
            { "URL", T::Text },
            { "ListTitle", T::Text },
            { "Title", T::Text },
            { "Body", T::Text },
            { "Links", T::Text },
            { "Pages", T::Text },
            { "FdateTemp", T::DateTime } } },
        { "RuleSamplePage",
          { { "ID", T::Counter },
            { "SampleID", T::Int },
            { "URL", T::Text },
            { "Headers", T::Text },
            { "Page", T::Bytes } } },
        // Articles a collector is posting or has posted, one per rule and address.
        { "ArticleClaim",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "URLKey", T::Text },
            { "Owner", T::Text },
            { "ClaimedAt", T::Int },
            { "State", T::Int } } },
        // The fingerprint of each posted article's text, to find near copies of it later: the
        // SimHash as its four 16-bit bands (Band0 the lowest), the text compared.
        { "Fingerprint",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "ForumID", T::Int },
            { "BoardID", T::Text },
            { "URL", T::Text },
            { "Title", T::Text },
            { "Band0", T::Int },
            { "Band1", T::Int },
            { "Band2", T::Int },
            { "Band3", T::Int },
            { "Body", T::Text },
            { "FdateTemp", T::DateTime } } },
        // Articles not posted because a near copy was: what and why.
        { "SimilarSkip",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "URL", T::Text },
            { "Title", T::Text },
            { "EarlierTitle", T::Text },
            { "EarlierURL", T::Text },
            { "Distance", T::Int },
            { "FdateTemp", T::DateTime } } },
        // The last check of each rule against its samples.
        { "RuleCheck",
          { { "ID", T::Counter },
            { "SiteID", T::Int },
            { "Verdict", T::Int },
            { "Detail", T::Text },
            { "FdateTemp", T::DateTime } } },
    };
}

std::string columnSql(const TableDef& table, const ColumnDef& column, bool server)
{
    std::string sql = "\"" + (server ? text::toAsciiLower(column.name) : column.name) + "\" ";
    switch (column.type) {
    case ColumnType::Counter:
        // By default, so that copied rows keep their identities.
        return sql
            + (server ? "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Int:
    case ColumnType::Bool:
        return sql + "INTEGER NOT NULL DEFAULT 0";
    case ColumnType::Bytes:
        return sql + (server ? "BYTEA NOT NULL DEFAULT ''::bytea" : "TEXT NOT NULL DEFAULT ''");
    case ColumnType::Text:
    case ColumnType::DateTime:
        sql += "TEXT";
        // The duplicate test compares article addresses without regard to case.
        if (table.name == "HistoryInfo" && column.name == "URL")
            sql += server ? " COLLATE gw_nocase" : " COLLATE NOCASE";
        return sql + " NOT NULL DEFAULT ''";
    }
    return sql;
}

// The table's name as the database knows it: PostgreSQL's tables were made in lower case.
std::string tableName(const Database& db, const std::string& name)
{
    return db.isServer() ? text::toAsciiLower(name) : name;
}

// Every column rows are looked up by.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS SiteType_IDContent ON SiteType(IDContent)",
    "CREATE INDEX IF NOT EXISTS SiteList_Title ON SiteList(Title)",
    "CREATE INDEX IF NOT EXISTS SiteList_SiteTypeID ON SiteList(SiteTypeID)",
    "CREATE INDEX IF NOT EXISTS ResLib_TypeIndex ON ResLib(TypeIndex)",
    "CREATE INDEX IF NOT EXISTS BBsConfig_BBSNAME ON BBsConfig(BBSNAME)",
    "CREATE INDEX IF NOT EXISTS BbsElementLib_Index ON BbsElementLib(\"Index\", Type)",
    "CREATE INDEX IF NOT EXISTS ForumList_BbsIndex ON ForumList(BbsIndex)",
    "CREATE INDEX IF NOT EXISTS UserList_BBSIN ON UserList(BBSIN, UserName)",
    "CREATE INDEX IF NOT EXISTS UserInfo_UserIndex ON UserInfo(UserIndex)",
    "CREATE INDEX IF NOT EXISTS ElementInfo_ElementType ON ElementInfo(ElementType)",
    "CREATE INDEX IF NOT EXISTS HistoryInfo_URL ON HistoryInfo(URL COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS HistoryInfo_SiteID ON HistoryInfo(SiteID, ID)",
    "CREATE INDEX IF NOT EXISTS HistoryInfo_FdateTemp ON HistoryInfo(FdateTemp)",
    "CREATE INDEX IF NOT EXISTS AttachHistory_RouleID ON AttachHistory(RouleID)",
    "CREATE INDEX IF NOT EXISTS AttachHistory_DownStat ON AttachHistory(DownStat, ID)",
    "CREATE INDEX IF NOT EXISTS PostLog_Account ON PostLog(ForumID, UserName, State, FdateTemp)",
    "CREATE INDEX IF NOT EXISTS PostLog_State ON PostLog(State, ID)",
    // The per-article lookups by exact address; without it they walked every finished post.
    "CREATE INDEX IF NOT EXISTS PostLog_URLState ON PostLog(URL, State)",
    "CREATE UNIQUE INDEX IF NOT EXISTS ArticleClaim_Key ON ArticleClaim(SiteID, URLKey)",
    "CREATE INDEX IF NOT EXISTS RuleSample_SiteID ON RuleSample(SiteID, ID)",
    "CREATE INDEX IF NOT EXISTS RuleSamplePage_SampleID ON RuleSamplePage(SampleID, ID)",
    "CREATE INDEX IF NOT EXISTS RuleCheck_SiteID ON RuleCheck(SiteID)",
    // A near-copy lookup reads one band's index for candidates and finds the whole fingerprint
    // in the same entry, never the table (SQLite keeps the ID in every index).
    "CREATE INDEX IF NOT EXISTS Fingerprint_Band0 ON Fingerprint(ForumID, Band0, Band1, Band2, Band3)",
    "CREATE INDEX IF NOT EXISTS Fingerprint_Band1 ON Fingerprint(ForumID, Band1, Band0, Band2, Band3)",
    "CREATE INDEX IF NOT EXISTS Fingerprint_Band2 ON Fingerprint(ForumID, Band2, Band0, Band1, Band3)",
    "CREATE INDEX IF NOT EXISTS Fingerprint_Band3 ON Fingerprint(ForumID, Band3, Band0, Band1, Band2)",
    "CREATE INDEX IF NOT EXISTS Fingerprint_FdateTemp ON Fingerprint(FdateTemp)",
    "CREATE INDEX IF NOT EXISTS SimilarSkip_SiteID ON SimilarSkip(SiteID, ID)",
};

// What the forum editor shows for each kind of form element.
constexpr std::pair<const char*, const char*> kElementInfo[] = {
    { "text", "单行文本框：用户直接输入的文字，如用户名、标题。" },
    { "password", "密码框：输入的内容不显示，通常填写账号密码。" },
    { "hidden", "隐藏字段：页面自带的值，提交时原样发送，常用于校验码和表单标识。" },
    { "checkbox", "复选框：选中时发送其值，未选中时不发送。" },
    { "radio", "单选按钮：同名的一组中只发送选中项的值。" },
    { "select", "下拉列表：发送选中项的值。" },
    { "textarea", "多行文本框：通常是帖子正文。" },
    { "submit", "提交按钮：有名称时随表单发送其值。" },
    { "button", "普通按钮：一般不随表单发送。" },
    { "image", "图片按钮：点击提交表单，会附带点击坐标。" },
    { "file", "文件上传框：以 multipart/form-data 方式发送文件。" },
    { "Action", "表单提交地址：表单的 action 属性，登录或发帖数据发送到这里。" },
    { "Custom", "自定义信息：从账号的自定义信息中按标题取值。" },
};

void createTables(Database& db)
{
    const bool server = db.isServer();
    if (server) {
        // Case-insensitive equality (not accent-insensitive), as NOCASE compares in SQLite.
        db.exec("DO $$ BEGIN CREATE COLLATION gw_nocase (provider = icu, locale = 'und-u-ks-level2', "
                "deterministic = false); EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    }
    for (const auto& table : Schema::tables()) {
        std::string sql = "CREATE TABLE IF NOT EXISTS \"" + tableName(db, table.name) + "\" (";
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            sql += (i ? ", " : "") + columnSql(table, table.columns[i], server);
        // SQLite's rowid keeps the order rows came in; a server's tables without an ID get one.
        const bool counted = std::any_of(table.columns.begin(), table.columns.end(),
                                         [](const ColumnDef& column) { return column.type == ColumnType::Counter; });
        if (server && !counted)
            sql += ", \"id\" INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
        db.exec(sql + ")");
    }
    for (const char* index : kIndexes) {
        std::string sql = index;
        // The server's address column compares without case by its own collation.
        if (const auto nocase = sql.find(" COLLATE NOCASE"); server && nocase != std::string::npos)
            sql.erase(nocase, 15);
        db.exec(sql);
    }
}

void createVersion1(Database& db)
{
    createTables(db);
    Statement insert(db, "INSERT INTO ElementInfo (ElementType, ElementInfo) VALUES (?, ?)");
    for (const auto& [kind, info] : kElementInfo) {
        insert.reset();
        insert.bind(1, kind).bind(2, info).run();
    }
}

// New tables, and new columns at the end of existing ones (their defaults keep the meaning rows
// had before). A fresh database already has them all from the first step.
void addMissingTablesAndColumns(Database& db)
{
    createTables(db);
    const bool server = db.isServer();
    for (const auto& table : Schema::tables()) {
        Statement info(db,
                       server ? "SELECT column_name FROM information_schema.columns "
                                "WHERE table_schema = current_schema() AND table_name = ?"
                              : "SELECT name FROM pragma_table_info(?)");
        info.bindAll(tableName(db, table.name));
        const std::vector<std::string> present = info.texts();
        for (const auto& column : table.columns) {
            const std::string name = server ? text::toAsciiLower(column.name) : column.name;
            if (std::find(present.begin(), present.end(), name) == present.end())
                db.exec("ALTER TABLE \"" + tableName(db, table.name) + "\" ADD COLUMN "
                        + columnSql(table, column, server));
        }
    }
}

// Upgrade steps: entry n brings a database from version n to n + 1.
using Upgrade = void (*)(Database&);
// Version 5: the post log is looked up by its exact address (the case-insensitive index no query
// used only cost every insert), and the article claims.
void addVersion5(Database& db)
{
    addMissingTablesAndColumns(db);
    db.exec("DROP INDEX IF EXISTS PostLog_URL");
}

// Version 7: the REST targets' kind, post status and picture upload (on for every forum).
void addVersion7(Database& db)
{
    addMissingTablesAndColumns(db);
    db.exec("UPDATE " + tableName(db, "BBsConfig") + " SET " + (db.isServer() ? "uploadimages" : "UploadImages")
            + " = 1");
}

// Version 3 brought the attachment queue's retry columns, version 4 the rule samples, version 6
// the rules' automatic extraction switch, version 8 the fingerprints of posted articles and the
// rules' switch for near copies, version 9 the rules' browser rendering.
constexpr Upgrade kUpgrades[] = { createVersion1,
                                  addMissingTablesAndColumns,
                                  addMissingTablesAndColumns,
                                  addMissingTablesAndColumns,
                                  addVersion5,
                                  addMissingTablesAndColumns,
                                  addVersion7,
                                  addMissingTablesAndColumns,
                                  addMissingTablesAndColumns };
static_assert(std::size(kUpgrades) == Schema::kVersion);

// SQLite keeps the version in the file's header; a server in a table of its own.
int userVersion(Database& db)
{
    if (db.isServer()) {
        Statement exists(db, "SELECT to_regclass('gw_schema') IS NOT NULL");
        if (!exists.step() || !exists.boolean(0))
            return 0;
        Statement statement(db, "SELECT MAX(version) FROM gw_schema");
        return statement.step() ? statement.integer(0) : 0;
    }
    Statement statement(db, "PRAGMA user_version");
    return statement.step() ? statement.integer(0) : 0;
}

void setUserVersion(Database& db, int version)
{
    if (!db.isServer()) {
        db.exec("PRAGMA user_version = " + std::to_string(version));
        return;
    }
    db.exec("CREATE TABLE IF NOT EXISTS gw_schema (version INTEGER NOT NULL)");
    db.exec("DELETE FROM gw_schema");
    Statement(db, "INSERT INTO gw_schema (version) VALUES (?)").bindAll(version).run();
}

} // namespace

std::string TableDef::columnList(bool withCounter) const
{
    std::string list;
    for (const auto& column : columns) {
        if (!withCounter && column.type == ColumnType::Counter)
            continue;
        list += (list.empty() ? "\"" : ", \"") + column.name + "\"";
    }
    return list;
}

const std::vector<TableDef>& Schema::tables()
{
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

const TableDef& Schema::table(std::string_view name)
{
    for (const auto& table : tables()) {
        if (table.name == name)
            return table;
    }
    throw StoreError("no table " + std::string(name));
}

bool Schema::isSecret(std::string_view column)
{
    return kSecretColumns.contains(column);
}

std::vector<std::string> Schema::secretColumns(std::string_view name)
{
    std::vector<std::string> names;
    for (const auto& column : table(name).columns) {
        if (column.secret)
            names.push_back(column.name);
    }
    return names;
}

std::string Schema::stored(std::string_view column, const std::string& value)
{
    return isSecret(column) ? SecretBox::protect(value) : value;
}

std::string Schema::revealed(std::string_view column, const std::string& value)
{
    return isSecret(column) ? SecretBox::reveal(value) : value;
}

int Schema::version(Database& db)
{
    return userVersion(db);
}

std::string Schema::storedName(const Database& db, const std::string& table)
{
    return tableName(db, table);
}

void Schema::ensure(Database& db)
{
    if (userVersion(db) == kVersion)
        return;
    Transaction transaction(db);
    // Collectors on several machines may start at once: one brings the schema up, the others
    // wait for it.
    if (db.isServer())
        db.exec("SELECT pg_advisory_xact_lock(7411)");
    // Read again inside the write lock: another process may have just created the schema.
    const int version = userVersion(db);
    if (version > kVersion)
        throw StoreError("the database " + db.path().string() + " was written by a newer version of Gleanwell (schema "
                         + std::to_string(version) + ", this program knows " + std::to_string(kVersion) + ")");
    for (int step = version; step < kVersion; ++step)
        kUpgrades[step](db);
    setUserVersion(db, kVersion);
    transaction.commit();
}

std::string nowText()
{
    return timeTextAfter(std::chrono::seconds(0));
}

std::string timeTextAfter(std::chrono::seconds delay)
{
    const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(delay.count());
    std::tm local {};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

} // namespace gw::store
