// Forum accounts and their custom values in the configuration data module.
#include "DM_DB.h"

#include "Schema.h"

#include <map>

namespace gw::store {

model::Accounts TDM_DB::readUsers(int forumId, const std::string* userName)
{
    Statement statement(m_db,
                        userName ? "SELECT ID, UserName, PassWd, Cookies, BBSIN FROM UserList "
                                   "WHERE BBSIN = ? AND UserName = ? ORDER BY ID LIMIT 1"
                                 : "SELECT ID, UserName, PassWd, Cookies, BBSIN FROM UserList "
                                   "WHERE BBSIN = ? ORDER BY ID");
    statement.bind(1, forumId);
    if (userName)
        statement.bind(2, *userName);
    model::Accounts users;
    while (statement.step())
        users.push_back({ statement.integer(0), statement.text(1), Schema::revealed("PassWd", statement.text(2)),
                          Schema::revealed("Cookies", statement.text(3)), statement.integer(4) });
    return users;
}

void TDM_DB::getUserInfos(int forumId, model::Accounts& users)
{
    if (auto found = readUsers(forumId, nullptr); !found.empty())
        users = std::move(found);
}

void TDM_DB::userInfosResult(int forumId, model::Accounts& users)
{
    getUserInfos(forumId, users);
}

void TDM_DB::getAUserInfo(int forumId, const std::string& userName, model::Accounts& users)
{
    if (auto found = readUsers(forumId, &userName); !found.empty())
        users = std::move(found);
}

text::NameValueList TDM_DB::getAUserBasicINfo(const std::string& key, bool byId, int forumId)
{
    Statement statement(m_db,
                        byId ? "SELECT ID, UserName, PassWd, Cookies, BBSIN FROM UserList WHERE ID = ?"
                             : "SELECT ID, UserName, PassWd, Cookies, BBSIN FROM UserList "
                               "WHERE UserName = ? AND BBSIN = ? ORDER BY ID LIMIT 1");
    if (byId)
        statement.bindAll(toId(key));
    else
        statement.bindAll(key, forumId);
    text::NameValueList list;
    const bool found = statement.step();
    list.setValue("ID", found ? std::to_string(statement.integer(0)) : "0");
    list.setValue("UserName", found ? statement.text(1) : "");
    list.setValue("PassWd", found ? Schema::revealed("PassWd", statement.text(2)) : "");
    list.setValue("Cookies", found ? Schema::revealed("Cookies", statement.text(3)) : "");
    list.setValue("BBSIN", found ? std::to_string(statement.integer(4)) : "0");
    return list;
}

std::vector<std::string> TDM_DB::getUserNameList(int forumId)
{
    Statement statement(m_db, "SELECT UserName FROM UserList WHERE BBSIN = ? ORDER BY ID DESC");
    statement.bindAll(forumId);
    std::vector<std::string> names;
    while (statement.step())
        names.push_back(statement.text(0));
    return names;
}

text::NameValueList TDM_DB::getUserNameAndPasswordList(int forumId)
{
    text::NameValueList list;
    for (const auto& user : readUsers(forumId, nullptr))
        list.append(user.userName, user.password);
    return list;
}

std::vector<std::pair<std::string, std::string>> TDM_DB::initUserList(int forumId)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& user : readUsers(forumId, nullptr))
        rows.emplace_back(user.userName, user.password);
    return rows;
}

bool TDM_DB::editUser(int accountId, int forumId, const std::string& password, const std::string& userName)
{
    if (accountId != 0)
        Statement(m_db, "UPDATE UserList SET UserName = ?, PassWd = ?, BBSIN = ? WHERE ID = ?")
            .bindAll(userName, Schema::stored("PassWd", password), forumId, accountId)
            .run();
    else
        Statement(m_db, "INSERT INTO UserList (UserName, PassWd, Cookies, BBSIN) VALUES (?, ?, '', ?)")
            .bindAll(userName, Schema::stored("PassWd", password), forumId)
            .run();
    return true;
}

bool TDM_DB::saveUserList(int forumId, const text::NameValueList& accounts)
{
    try {
        Transaction transaction(m_db);
        // Custom values follow an account that is listed again under its name; those of
        // accounts no longer listed go with them.
        std::map<std::string, int> previous;
        Statement old(m_db, "SELECT ID, UserName FROM UserList WHERE BBSIN = ? ORDER BY ID");
        old.bindAll(forumId);
        while (old.step())
            previous.try_emplace(old.text(1), old.integer(0));

        Statement(m_db, "DELETE FROM UserList WHERE BBSIN = ?").bindAll(forumId).run();
        Statement insert(m_db, "INSERT INTO UserList (UserName, PassWd, Cookies, BBSIN) VALUES (?, ?, '', ?)");
        Statement move(m_db, "UPDATE UserInfo SET UserIndex = ? WHERE UserIndex = ?");
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            const std::string name(accounts.nameAt(i));
            insert.reset();
            insert.bindAll(name, Schema::stored("PassWd", std::string(accounts.valueAt(i))), forumId).run();
            if (const auto it = previous.find(name); it != previous.end()) {
                move.reset();
                move.bindAll(static_cast<int>(m_db.lastInsertId()), it->second).run();
                previous.erase(it);
            }
        }
        Statement drop(m_db, "DELETE FROM UserInfo WHERE UserIndex = ?");
        for (const auto& [name, id] : previous) {
            drop.reset();
            drop.bindAll(id).run();
        }
        transaction.commit();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// Opens no transaction of its own; DeleteUser and DeleteSite call it inside theirs, so that an
// account and its custom values go together.
void TDM_DB::deleteAccountRows(int accountId)
{
    Statement(m_db, "DELETE FROM UserInfo WHERE UserIndex = ?").bindAll(accountId).run();
    Statement(m_db, "DELETE FROM UserList WHERE ID = ?").bindAll(accountId).run();
}

void TDM_DB::deleteUser(const std::string& userName, const std::string& forumId)
{
    Statement find(m_db, "SELECT ID FROM UserList WHERE UserName = ? AND BBSIN = ?");
    find.bindAll(userName, toId(forumId));
    std::vector<int> ids;
    while (find.step())
        ids.push_back(find.integer(0));
    if (ids.empty())
        return;
    Transaction transaction(m_db);
    for (const int id : ids)
        deleteAccountRows(id);
    transaction.commit();
}

void TDM_DB::updateUserCookies(const std::string& userName, const std::string& cookies, int forumId)
{
    Statement(m_db, "UPDATE UserList SET Cookies = ? WHERE UserName = ? AND BBSIN = ?")
        .bindAll(Schema::stored("Cookies", cookies), userName, forumId)
        .run();
}

// ---- Custom values ----

std::vector<std::string> TDM_DB::getUserElement()
{
    Statement statement(m_db, "SELECT Title FROM UserInfo GROUP BY Title ORDER BY MIN(rowid) DESC");
    std::vector<std::string> titles;
    while (statement.step())
        titles.push_back(statement.text(0));
    return titles;
}

std::vector<std::pair<std::string, std::string>> TDM_DB::getUserElementInfo(int accountId)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& element : getUserElementInfoByarray(accountId))
        rows.emplace_back(std::move(element.title), std::move(element.value));
    return rows;
}

model::AccountValues TDM_DB::getUserElementInfoByarray(int accountId)
{
    Statement statement(m_db, "SELECT Title, Value FROM UserInfo WHERE UserIndex = ? ORDER BY rowid");
    statement.bindAll(accountId);
    model::AccountValues elements;
    while (statement.step())
        elements.push_back({ statement.text(0), statement.text(1) });
    return elements;
}

void TDM_DB::saveUserElement(int accountId, const std::string& title, const std::string& value)
{
    // Read and write in one transaction: two writers cannot both insert, and the read's
    // snapshot never stands in the way of the write.
    Transaction transaction(m_db);
    Statement find(m_db, "SELECT 1 FROM UserInfo WHERE UserIndex = ? AND Title = ? LIMIT 1");
    find.bindAll(accountId, title);
    const bool known = find.exists();
    if (known)
        Statement(m_db, "UPDATE UserInfo SET Value = ? WHERE UserIndex = ? AND Title = ?")
            .bindAll(value, accountId, title)
            .run();
    else
        Statement(m_db, "INSERT INTO UserInfo (Value, Title, UserIndex) VALUES (?, ?, ?)")
            .bindAll(value, title, accountId)
            .run();
    transaction.commit();
}

void TDM_DB::deleteUserCustomInf(int accountId, const std::string& title)
{
    Statement(m_db, "DELETE FROM UserInfo WHERE UserIndex = ? AND Title = ?").bindAll(accountId, title).run();
}

} // namespace gw::store
