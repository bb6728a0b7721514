#include "ForumStore.h"

#include "AccountStore.h"
#include "RecordBinding.h"

namespace gw::store {

namespace {

// Columns add writes; update writes BBSreplyURL as well.
constexpr std::string_view kForumColumns[]
    = { "BBSNAME",         "BBSUrl",           "BBSindex",     "BBSloginURL",  "BBSlogoutURL",  "BBSpostURL",
        "BBSCharSet",      "ProxyName",        "ProxyPort",    "ProxyUser",    "ProxyPassword", "BbsType",
        "BbsLetters",      "IsAvalid",         "FmPostType",   "BBSregURL",    "LoginOKinfo",   "PostOKinfo",
        "UseServerPlugin", "KeyCode",          "EmptyPostOK",  "PostInterval", "DailyQuota",    "FloodInfo",
        "AutoLogin",       "LoginNextPattern", "PostCheckURL", "TargetKind",   "PostStatus",    "UploadImages" };

// Rows of ID, Name, TPVAR, Type, VARType.
model::FormFields readFields(Statement& statement)
{
    model::FormFields fields;
    while (statement.step())
        fields.push_back(
            { statement.integer(0), statement.text(1), statement.text(2), statement.integer(3), statement.integer(4) });
    return fields;
}

} // namespace

// ---- Forums ----

std::vector<ForumEntry> ForumStore::list()
{
    Statement statement(m_db, "SELECT ID, BBSNAME, IsAvalid, BbsType FROM BBsConfig ORDER BY ID");
    std::vector<ForumEntry> forums;
    while (statement.step())
        forums.push_back({ statement.integer(0), statement.text(1), statement.boolean(2), statement.text(3) });
    return forums;
}

std::vector<std::string> ForumStore::names()
{
    Statement statement(m_db, "SELECT BBSNAME FROM BBsConfig ORDER BY ID");
    return statement.texts();
}

std::optional<int> ForumStore::currentId()
{
    Statement statement(m_db, "SELECT ID FROM BBsConfig WHERE IsAvalid <> 0 ORDER BY ID LIMIT 1");
    return statement.step() ? std::optional(statement.integer(0)) : std::nullopt;
}

void ForumStore::clearCurrent(int exceptId)
{
    Statement(m_db, "UPDATE BBsConfig SET IsAvalid = 0 WHERE IsAvalid <> 0 AND ID <> ?").bindAll(exceptId).run();
}

void ForumStore::writeForum(const model::Forum& forum, bool insert)
{
    std::string sql;
    if (insert) {
        std::string values;
        for (std::size_t i = 0; i < std::size(kForumColumns); ++i) {
            sql += (i ? ", \"" : "\"") + std::string(kForumColumns[i]) + "\"";
            values += i ? ", ?" : "?";
        }
        sql = "INSERT INTO BBsConfig (" + sql + ") VALUES (" + values + ")";
    } else {
        for (const auto column : kForumColumns)
            sql += "\"" + std::string(column) + "\" = ?, ";
        sql = "UPDATE BBsConfig SET " + sql + "BBSreplyURL = ? WHERE ID = ?";
    }
    Statement statement(m_db, sql);
    int index = 0;
    for (const auto column : kForumColumns)
        bindField(statement, ++index, forum, fieldNamed<model::Forum>(column));
    if (!insert)
        statement.bind(index + 1, forum.replyPage).bind(index + 2, forum.id);
    statement.run();
}

bool ForumStore::add(const model::Forum& forum)
{
    try {
        Transaction transaction(m_db);
        if (forum.isCurrent)
            clearCurrent(0);
        writeForum(forum, true);
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool ForumStore::update(const model::Forum& forum)
{
    try {
        Transaction transaction(m_db);
        if (forum.isCurrent)
            clearCurrent(forum.id);
        writeForum(forum, false);
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        // An edit that could not be stored leaves the old row, and says so.
        return false;
    }
}

std::optional<model::Forum> ForumStore::find(int forumId)
{
    Statement statement(m_db, selectAll<model::Forum>("BBsConfig") + " WHERE ID = ?");
    statement.bindAll(forumId);
    return statement.step() ? std::optional(readRecord<model::Forum>(statement)) : std::nullopt;
}

std::optional<model::Forum> ForumStore::findByName(const std::string& name)
{
    Statement statement(m_db, selectAll<model::Forum>("BBsConfig") + " WHERE BBSNAME = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    return statement.step() ? std::optional(readRecord<model::Forum>(statement)) : std::nullopt;
}

std::optional<std::string> ForumStore::nameOf(int forumId)
{
    Statement statement(m_db, "SELECT BBSNAME FROM BBsConfig WHERE ID = ?");
    statement.bindAll(forumId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

std::optional<int> ForumStore::idOf(const std::string& name)
{
    Statement statement(m_db, "SELECT ID FROM BBsConfig WHERE BBSNAME = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    return statement.step() ? std::optional(statement.integer(0)) : std::nullopt;
}

bool ForumStore::kindTaken(const std::string& kind)
{
    Statement statement(m_db, "SELECT 1 FROM BBsConfig WHERE BbsType = ? LIMIT 1");
    statement.bindAll(kind);
    return statement.exists();
}

bool ForumStore::removeByName(const std::string& name)
{
    try {
        const auto id = idOf(name);
        if (!id)
            return false;
        Transaction transaction(m_db);
        AccountStore(m_db).removeAllOf(*id);
        Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ?").bindAll(*id).run();
        Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ?").bindAll(*id).run();
        Statement(m_db, "DELETE FROM BBsConfig WHERE ID = ?").bindAll(*id).run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// ---- Boards ----

model::Boards ForumStore::boards(int forumId)
{
    Statement statement(m_db, "SELECT Fid, FCaption FROM ForumList WHERE BbsIndex = ? ORDER BY rowid");
    statement.bindAll(forumId);
    model::Boards boards;
    while (statement.step())
        boards.push_back({ statement.text(0), statement.text(1) });
    return boards;
}

std::vector<std::string> ForumStore::boardNames(int forumId)
{
    Statement statement(m_db, "SELECT FCaption FROM ForumList WHERE BbsIndex = ? ORDER BY rowid");
    statement.bindAll(forumId);
    return statement.texts();
}

std::optional<std::string> ForumStore::boardName(int forumId, const std::string& boardId)
{
    Statement statement(m_db, "SELECT FCaption FROM ForumList WHERE Fid = ? AND BbsIndex = ? ORDER BY rowid LIMIT 1");
    statement.bindAll(boardId, forumId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

std::optional<std::string> ForumStore::boardId(int forumId, const std::string& boardName)
{
    Statement statement(m_db, "SELECT Fid FROM ForumList WHERE FCaption = ? AND BbsIndex = ? ORDER BY rowid LIMIT 1");
    statement.bindAll(boardName, forumId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

bool ForumStore::saveBoard(int forumId, const model::Board& board)
{
    try {
        Transaction transaction(m_db);
        Statement find(m_db, "SELECT rowid FROM ForumList WHERE BbsIndex = ? AND Fid = ? LIMIT 1");
        find.bindAll(forumId, board.id);
        if (find.exists())
            Statement(m_db, "UPDATE ForumList SET FCaption = ? WHERE BbsIndex = ? AND Fid = ?")
                .bindAll(board.name, forumId, board.id)
                .run();
        else
            Statement(m_db, "INSERT INTO ForumList (Fid, FCaption, BbsIndex) VALUES (?, ?, ?)")
                .bindAll(board.id, board.name, forumId)
                .run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void ForumStore::deleteBoard(int forumId, const std::string& boardName)
{
    Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ? AND FCaption = ?").bindAll(forumId, boardName).run();
}

bool ForumStore::saveBoards(int forumId, const model::Boards& boards)
{
    try {
        Transaction transaction(m_db);
        Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ?").bindAll(forumId).run();
        Statement insert(m_db, "INSERT INTO ForumList (Fid, FCaption, BbsIndex) VALUES (?, ?, ?)");
        for (const auto& board : boards) {
            insert.reset();
            insert.bindAll(board.id, board.name, forumId).run();
        }
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// ---- Form fields ----

model::FormFields ForumStore::fields(int forumId)
{
    Statement statement(m_db,
                        "SELECT ID, Name, TPVAR, Type, VARType FROM BbsElementLib WHERE \"Index\" = ? ORDER BY ID");
    statement.bindAll(forumId);
    return readFields(statement);
}

model::LoginFields ForumStore::loginFields(int forumId)
{
    Statement statement(m_db,
                        "SELECT Name, TPVAR, VARType FROM BbsElementLib WHERE \"Index\" = ? AND Type = 0 ORDER BY ID");
    statement.bindAll(forumId);
    model::LoginFields fields;
    while (statement.step())
        fields.push_back({ statement.text(0), statement.text(1), std::to_string(statement.integer(2)) });
    return fields;
}

model::FormFields ForumStore::postFields(int forumId)
{
    Statement statement(m_db,
                        "SELECT ID, Name, TPVAR, Type, VARType FROM BbsElementLib "
                        "WHERE \"Index\" = ? AND Type = 2 ORDER BY ID");
    statement.bindAll(forumId);
    return readFields(statement);
}

std::vector<std::string> ForumStore::postFieldNames(int forumId)
{
    Statement statement(m_db, "SELECT Name FROM BbsElementLib WHERE \"Index\" = ? AND Type = 2 ORDER BY ID");
    statement.bindAll(forumId);
    return statement.texts();
}

std::optional<std::string> ForumStore::fieldValue(int forumId, int formType, const std::string& name)
{
    Statement statement(m_db,
                        "SELECT TPVAR FROM BbsElementLib WHERE Name = ? AND Type = ? AND \"Index\" = ? "
                        "ORDER BY ID LIMIT 1");
    statement.bindAll(name, formType, forumId);
    return statement.step() ? std::optional(statement.text(0)) : std::nullopt;
}

bool ForumStore::saveField(int forumId, int formType, const std::string& name, int varType, const std::string& value)
{
    try {
        Transaction transaction(m_db);
        Statement find(m_db, "SELECT ID FROM BbsElementLib WHERE \"Index\" = ? AND Type = ? AND Name = ? LIMIT 1");
        find.bindAll(forumId, formType, name);
        if (find.exists())
            Statement(m_db,
                      "UPDATE BbsElementLib SET TPVAR = ?, VARType = ? WHERE \"Index\" = ? AND Type = ? AND Name = ?")
                .bindAll(value, varType, forumId, formType, name)
                .run();
        else
            Statement(m_db, "INSERT INTO BbsElementLib (Name, TPVAR, Type, VARType, \"Index\") VALUES (?, ?, ?, ?, ?)")
                .bindAll(name, value, formType, varType, forumId)
                .run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void ForumStore::deleteField(int forumId, int formType, const std::string& name)
{
    Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ? AND Type = ? AND Name = ?")
        .bindAll(forumId, formType, name)
        .run();
}

bool ForumStore::deleteFields(int forumId)
{
    try {
        Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ?").bindAll(forumId).run();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

std::string ForumStore::fieldKindNote(const std::string& kind)
{
    Statement statement(m_db, "SELECT ElementInfo FROM ElementInfo WHERE ElementType = ? LIMIT 1");
    statement.bindAll(kind);
    return statement.step() ? statement.text(0) : "";
}

} // namespace gw::store
