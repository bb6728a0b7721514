#include "AccountStore.h"

#include "Schema.h"

#include <map>

namespace gw::store {

namespace {

constexpr const char* kAccountColumns = "SELECT ID, UserName, PassWd, Cookies, BBSIN FROM UserList ";

model::Account readAccount(const Statement& statement)
{
    return { statement.integer(0), statement.text(1), Schema::revealed("PassWd", statement.text(2)),
             Schema::revealed("Cookies", statement.text(3)), statement.integer(4) };
}

} // namespace

model::Accounts AccountStore::read(int forumId, const std::string* userName)
{
    Statement statement(
        m_db,
        std::string(kAccountColumns)
            + (userName ? "WHERE BBSIN = ? AND UserName = ? ORDER BY ID LIMIT 1" : "WHERE BBSIN = ? ORDER BY ID"));
    statement.bind(1, forumId);
    if (userName)
        statement.bind(2, *userName);
    model::Accounts accounts;
    while (statement.step())
        accounts.push_back(readAccount(statement));
    return accounts;
}

model::Accounts AccountStore::of(int forumId)
{
    return read(forumId, nullptr);
}

std::optional<model::Account> AccountStore::find(int accountId)
{
    Statement statement(m_db, std::string(kAccountColumns) + "WHERE ID = ?");
    statement.bindAll(accountId);
    return statement.step() ? std::optional(readAccount(statement)) : std::nullopt;
}

std::optional<model::Account> AccountStore::find(int forumId, const std::string& userName)
{
    auto found = read(forumId, &userName);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::vector<std::string> AccountStore::userNames(int forumId)
{
    Statement statement(m_db, "SELECT UserName FROM UserList WHERE BBSIN = ? ORDER BY ID DESC");
    statement.bindAll(forumId);
    return statement.texts();
}

text::NameValueList AccountStore::passwords(int forumId)
{
    text::NameValueList list;
    for (const auto& account : of(forumId))
        list.append(account.userName, account.password);
    return list;
}

bool AccountStore::save(int accountId, int forumId, const std::string& userName, const std::string& password)
{
    try {
        if (accountId != 0)
            Statement(m_db, "UPDATE UserList SET UserName = ?, PassWd = ?, BBSIN = ? WHERE ID = ?")
                .bindAll(userName, Schema::stored("PassWd", password), forumId, accountId)
                .run();
        else
            Statement(m_db, "INSERT INTO UserList (UserName, PassWd, Cookies, BBSIN) VALUES (?, ?, '', ?)")
                .bindAll(userName, Schema::stored("PassWd", password), forumId)
                .run();
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

bool AccountStore::saveAll(int forumId, const text::NameValueList& passwords)
{
    try {
        Transaction transaction(m_db);
        std::map<std::string, int> previous;
        Statement old(m_db, "SELECT ID, UserName FROM UserList WHERE BBSIN = ? ORDER BY ID");
        old.bindAll(forumId);
        while (old.step())
            previous.try_emplace(old.text(1), old.integer(0));

        Statement(m_db, "DELETE FROM UserList WHERE BBSIN = ?").bindAll(forumId).run();
        Statement insert(m_db, "INSERT INTO UserList (UserName, PassWd, Cookies, BBSIN) VALUES (?, ?, '', ?)");
        Statement move(m_db, "UPDATE UserInfo SET UserIndex = ? WHERE UserIndex = ?");
        for (std::size_t i = 0; i < passwords.size(); ++i) {
            const std::string name(passwords.nameAt(i));
            insert.reset();
            insert.bindAll(name, Schema::stored("PassWd", std::string(passwords.valueAt(i))), forumId).run();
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

void AccountStore::deleteRows(int accountId)
{
    Statement(m_db, "DELETE FROM UserInfo WHERE UserIndex = ?").bindAll(accountId).run();
    Statement(m_db, "DELETE FROM UserList WHERE ID = ?").bindAll(accountId).run();
}

void AccountStore::remove(int forumId, const std::string& userName)
{
    Transaction transaction(m_db);
    Statement find(m_db, "SELECT ID FROM UserList WHERE UserName = ? AND BBSIN = ?");
    find.bindAll(userName, forumId);
    std::vector<int> ids;
    while (find.step())
        ids.push_back(find.integer(0));
    find.reset();
    for (const int id : ids)
        deleteRows(id);
    transaction.commit();
}

void AccountStore::removeAllOf(int forumId)
{
    Statement accounts(m_db, "SELECT ID FROM UserList WHERE BBSIN = ?");
    accounts.bindAll(forumId);
    std::vector<int> ids;
    while (accounts.step())
        ids.push_back(accounts.integer(0));
    accounts.reset();
    for (const int id : ids)
        deleteRows(id);
}

void AccountStore::saveCookies(int forumId, const std::string& userName, const std::string& cookies)
{
    Statement(m_db, "UPDATE UserList SET Cookies = ? WHERE UserName = ? AND BBSIN = ?")
        .bindAll(Schema::stored("Cookies", cookies), userName, forumId)
        .run();
}

// ---- Custom values ----

std::vector<std::string> AccountStore::valueTitles()
{
    Statement statement(m_db, "SELECT Title FROM UserInfo GROUP BY Title ORDER BY MIN(rowid) DESC");
    return statement.texts();
}

model::AccountValues AccountStore::valuesOf(int accountId)
{
    Statement statement(m_db, "SELECT Title, Value FROM UserInfo WHERE UserIndex = ? ORDER BY rowid");
    statement.bindAll(accountId);
    model::AccountValues values;
    while (statement.step())
        values.push_back({ statement.text(0), statement.text(1) });
    return values;
}

void AccountStore::saveValue(int accountId, const std::string& title, const std::string& value)
{
    // Read and write in one transaction: two writers cannot both insert, and the read's
    // snapshot never stands in the way of the write.
    Transaction transaction(m_db);
    Statement find(m_db, "SELECT 1 FROM UserInfo WHERE UserIndex = ? AND Title = ? LIMIT 1");
    find.bindAll(accountId, title);
    if (find.exists())
        Statement(m_db, "UPDATE UserInfo SET Value = ? WHERE UserIndex = ? AND Title = ?")
            .bindAll(value, accountId, title)
            .run();
    else
        Statement(m_db, "INSERT INTO UserInfo (Value, Title, UserIndex) VALUES (?, ?, ?)")
            .bindAll(value, title, accountId)
            .run();
    transaction.commit();
}

void AccountStore::deleteValue(int accountId, const std::string& title)
{
    Statement(m_db, "DELETE FROM UserInfo WHERE UserIndex = ? AND Title = ?").bindAll(accountId, title).run();
}

} // namespace gw::store
