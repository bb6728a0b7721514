// Forums, boards and form fields of the configuration data module.
#include "DM_DB.h"

#include "RecordBinding.h"

namespace gw::store {

namespace {

using model::Forum;

// Columns addBBs writes; editBbsConfig writes BBSreplyURL as well.
constexpr std::string_view kForumColumns[]
    = { "BBSNAME",      "BBSUrl",     "BBSindex",    "BBSloginURL",   "BBSlogoutURL",     "BBSpostURL",  "BBSCharSet",
        "ProxyName",    "ProxyPort",  "ProxyUser",   "ProxyPassword", "BbsType",          "BbsLetters",  "IsAvalid",
        "FmPostType",   "BBSregURL",  "LoginOKinfo", "PostOKinfo",    "UseServerPlugin",  "KeyCode",     "EmptyPostOK",
        "PostInterval", "DailyQuota", "FloodInfo",   "AutoLogin",     "LoginNextPattern", "PostCheckURL" };

// Rows of ID, Name, TPVAR, Type, VARType.
model::FormFields readElements(Statement& statement)
{
    model::FormFields fields;
    while (statement.step())
        fields.push_back(
            { statement.integer(0), statement.text(1), statement.text(2), statement.integer(3), statement.integer(4) });
    return fields;
}

} // namespace

// ---- Forums ----

int TDM_DB::getSiteList(std::vector<std::string>& names)
{
    names.clear();
    int active = 0;
    Statement statement(m_db, "SELECT BBSNAME, IsAvalid FROM BBsConfig ORDER BY ID");
    while (statement.step()) {
        if (statement.boolean(1) && active == 0)
            active = static_cast<int>(names.size());
        names.push_back(statement.text(0));
    }
    return active;
}

bool TDM_DB::initsitelistF(std::vector<std::string>& names)
{
    Statement statement(m_db, "SELECT BBSNAME FROM BBsConfig ORDER BY ID");
    std::vector<std::string> found = statement.texts();
    if (!found.empty())
        names = std::move(found);
    return true;
}

std::vector<std::array<std::string, 3>> TDM_DB::initSiteList()
{
    Statement statement(m_db, "SELECT BBSNAME, IsAvalid, BbsType FROM BBsConfig ORDER BY ID");
    std::vector<std::array<std::string, 3>> rows;
    while (statement.step())
        rows.push_back({ statement.text(0), statement.boolean(1) ? "启用中" : "未使用", statement.text(2) });
    return rows;
}

int TDM_DB::getAvalidSite()
{
    Statement statement(m_db, "SELECT ID FROM BBsConfig WHERE IsAvalid <> 0 ORDER BY ID LIMIT 1");
    return statement.step() ? statement.integer(0) : 0;
}

// Only clears marks; it doesn't set one on the excepted forum. AddBBs passes 0 to spare no forum,
// EditBBSConfig the ID of the forum being saved.
void TDM_DB::clearActiveForums(int exceptId)
{
    Statement(m_db, "UPDATE BBsConfig SET IsAvalid = 0 WHERE IsAvalid <> 0 AND ID <> ?").bindAll(exceptId).run();
}

bool TDM_DB::setAvalidAsFalse(const std::string& forumId)
{
    try {
        clearActiveForums(toId(forumId));
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void TDM_DB::writeForum(const model::Forum& forum, bool insert)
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

bool TDM_DB::addBBs(const model::Forum& forum)
{
    try {
        Transaction transaction(m_db);
        if (forum.isCurrent)
            clearActiveForums(0);
        writeForum(forum, true);
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool TDM_DB::editBbsConfig(const model::Forum& forum)
{
    try {
        Transaction transaction(m_db);
        if (forum.isCurrent)
            clearActiveForums(forum.id);
        writeForum(forum, false);
        transaction.commit();
    } catch (const StoreError&) {
        // An edit that could not be stored leaves the old row, and says so.
        return false;
    }
    return true;
}

int TDM_DB::getSiteInfo(const std::string& name, model::Forum& forum)
{
    Statement statement(m_db, selectAll<model::Forum>("BBsConfig") + " WHERE BBSNAME = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    if (!statement.step())
        return 0;
    forum = readRecord<model::Forum>(statement);
    return forum.id;
}

model::Forum TDM_DB::getBbsConfig(const std::string& key, bool byId)
{
    Statement statement(m_db,
                        selectAll<model::Forum>("BBsConfig") + (byId ? " WHERE ID = ?" : " WHERE BBSNAME = ?")
                            + " ORDER BY ID LIMIT 1");
    if (byId)
        statement.bindAll(toId(key));
    else
        statement.bindAll(key);
    if (!statement.step())
        return {};
    model::Forum forum = readRecord<model::Forum>(statement);
    forum.replyPage.clear();
    return forum;
}

bool TDM_DB::isSiteRepeat(const std::string& value, bool byName)
{
    Statement statement(m_db,
                        byName ? "SELECT 1 FROM BBsConfig WHERE BBSNAME = ? LIMIT 1"
                               : "SELECT 1 FROM BBsConfig WHERE BbsType = ? LIMIT 1");
    statement.bindAll(value);
    return statement.step();
}

std::string TDM_DB::getBBsName(int forumId)
{
    Statement statement(m_db, "SELECT BBSNAME FROM BBsConfig WHERE ID = ?");
    statement.bindAll(forumId);
    return statement.step() ? statement.text(0) : "";
}

std::string TDM_DB::getBBsId(const std::string& name)
{
    Statement statement(m_db, "SELECT ID FROM BBsConfig WHERE BBSNAME = ? ORDER BY ID LIMIT 1");
    statement.bindAll(name);
    return statement.step() ? std::to_string(statement.integer(0)) : "0";
}

bool TDM_DB::deleteSite(const std::string& name)
{
    try {
        const int id = toId(getBBsId(name));
        if (id == 0)
            return false;
        Transaction transaction(m_db);
        Statement accounts(m_db, "SELECT ID FROM UserList WHERE BBSIN = ?");
        accounts.bindAll(id);
        std::vector<int> ids;
        while (accounts.step())
            ids.push_back(accounts.integer(0));
        for (const int accountId : ids)
            deleteAccountRows(accountId);
        Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ?").bindAll(id).run();
        Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ?").bindAll(id).run();
        Statement(m_db, "DELETE FROM BBsConfig WHERE ID = ?").bindAll(id).run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// ---- Boards ----

std::vector<std::string> TDM_DB::getForumList(int forumId)
{
    Statement statement(m_db, "SELECT FCaption FROM ForumList WHERE BbsIndex = ? ORDER BY rowid");
    statement.bindAll(forumId);
    return statement.texts();
}

text::NameValueList TDM_DB::getForumListInfo(int forumId)
{
    Statement statement(m_db, "SELECT FCaption, Fid FROM ForumList WHERE BbsIndex = ? ORDER BY rowid");
    statement.bindAll(forumId);
    text::NameValueList list;
    while (statement.step())
        list.append(statement.text(0), statement.text(1));
    return list;
}

text::NameValueList TDM_DB::getForumListAndId(int forumId)
{
    Statement statement(m_db, "SELECT Fid, FCaption FROM ForumList WHERE BbsIndex = ? ORDER BY rowid");
    statement.bindAll(forumId);
    text::NameValueList list;
    while (statement.step())
        list.append(statement.text(0), statement.text(1));
    return list;
}

std::string TDM_DB::getForumName(int boardNumber, int forumId)
{
    Statement statement(m_db, "SELECT FCaption FROM ForumList WHERE Fid = ? AND BbsIndex = ? ORDER BY rowid LIMIT 1");
    statement.bindAll(std::to_string(boardNumber), forumId);
    return statement.step() ? statement.text(0) : "";
}

std::string TDM_DB::getForumId(const std::string& boardName, int forumId)
{
    Statement statement(m_db, "SELECT Fid FROM ForumList WHERE FCaption = ? AND BbsIndex = ? ORDER BY rowid LIMIT 1");
    statement.bindAll(boardName, forumId);
    return statement.step() ? statement.text(0) : "0";
}

bool TDM_DB::updateBBsForumList(int forumId, const std::string& boardName, const std::string& boardNumber)
{
    try {
        Transaction transaction(m_db);
        Statement find(m_db, "SELECT rowid FROM ForumList WHERE BbsIndex = ? AND Fid = ? LIMIT 1");
        find.bindAll(forumId, boardNumber);
        if (find.exists())
            Statement(m_db, "UPDATE ForumList SET Fid = ?, FCaption = ? WHERE BbsIndex = ? AND Fid = ?")
                .bindAll(boardNumber, boardName, forumId, boardNumber)
                .run();
        else
            Statement(m_db, "INSERT INTO ForumList (Fid, FCaption, BbsIndex) VALUES (?, ?, ?)")
                .bindAll(boardNumber, boardName, forumId)
                .run();
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void TDM_DB::deleteAForumId(int forumId, const std::string& boardName)
{
    Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ? AND FCaption = ?").bindAll(forumId, boardName).run();
}

bool TDM_DB::saveForumList(int forumId, const text::NameValueList& boards)
{
    try {
        Transaction transaction(m_db);
        Statement(m_db, "DELETE FROM ForumList WHERE BbsIndex = ?").bindAll(forumId).run();
        Statement insert(m_db, "INSERT INTO ForumList (Fid, FCaption, BbsIndex) VALUES (?, ?, ?)");
        for (std::size_t i = 0; i < boards.size(); ++i) {
            insert.reset();
            insert.bindAll(std::string(boards.nameAt(i)), std::string(boards.valueAt(i)), forumId).run();
        }
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// ---- Form fields ----

model::LoginFields TDM_DB::getBbsLogonElementByarray(int forumId)
{
    Statement statement(m_db,
                        "SELECT Name, TPVAR, VARType FROM BbsElementLib WHERE \"Index\" = ? AND Type = 0 ORDER BY ID");
    statement.bindAll(forumId);
    model::LoginFields fields;
    while (statement.step())
        fields.push_back({ statement.text(0), statement.text(1), std::to_string(statement.integer(2)) });
    return fields;
}

model::FormFields TDM_DB::getBBspostValueByArray(int forumId)
{
    Statement statement(m_db,
                        "SELECT ID, Name, TPVAR, Type, VARType FROM BbsElementLib "
                        "WHERE \"Index\" = ? AND Type = 2 ORDER BY ID");
    statement.bindAll(forumId);
    return readElements(statement);
}

std::vector<std::string> TDM_DB::getBbsPostValueList(int forumId)
{
    Statement statement(m_db, "SELECT Name FROM BbsElementLib WHERE \"Index\" = ? AND Type = 2 ORDER BY ID");
    statement.bindAll(forumId);
    return statement.texts();
}

std::string TDM_DB::getBBsCurrentConfElement(const std::string& name, int formType, int forumId)
{
    Statement statement(m_db,
                        "SELECT TPVAR FROM BbsElementLib WHERE Name = ? AND Type = ? AND \"Index\" = ? "
                        "ORDER BY ID LIMIT 1");
    statement.bindAll(name, formType, forumId);
    return statement.step() ? statement.text(0) : "";
}

bool TDM_DB::updateBBsElement(int forumId, const std::string& name, int varType, int formType, const std::string& value)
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

void TDM_DB::deleteBbsElement(int forumId, int formType, const std::string& name)
{
    Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ? AND Type = ? AND Name = ?")
        .bindAll(forumId, formType, name)
        .run();
}

bool TDM_DB::deleteABbsElements(int forumId)
{
    try {
        Statement(m_db, "DELETE FROM BbsElementLib WHERE \"Index\" = ?").bindAll(forumId).run();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

model::FormFields TDM_DB::getAllBbsElements(int forumId)
{
    Statement statement(m_db,
                        "SELECT ID, Name, TPVAR, Type, VARType FROM BbsElementLib WHERE \"Index\" = ? ORDER BY ID");
    statement.bindAll(forumId);
    return readElements(statement);
}

std::string TDM_DB::elementInfoCap(const std::string& elementKind)
{
    Statement statement(m_db, "SELECT ElementInfo FROM ElementInfo WHERE ElementType = ? LIMIT 1");
    statement.bindAll(elementKind);
    return statement.step() ? statement.text(0) : "";
}

} // namespace gw::store
