#pragma once

#include "Connection.h"
#include "StoreError.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gw::store {

class Database;
namespace pg {
class PgConnection;
class PgStatement;
} // namespace pg

// A prepared statement. Parameters are bound by position from 1; values are never
// pasted into statement text.
class Statement final
{
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    Statement& bind(int index, int value);
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, bool value);
    // Bytes kept as they are (a column of type Bytes).
    Statement& bindBytes(int index, std::string_view bytes);
    // Binds the arguments to parameters 1, 2, ... in order.
    template <typename... Args> Statement& bindAll(const Args&... args)
    {
        int index = 0;
        (bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row; false when done.
    bool step();
    // Whether the query yields a row; the statement is reset after, so that it holds no read
    // open while the caller writes.
    bool exists();
    // Runs a statement that returns no rows; the number of rows it changed.
    int run();
    void reset();

    // NULL reads as "" or 0.
    std::string text(int column) const;
    int integer(int column) const;
    std::int64_t integer64(int column) const;
    bool boolean(int column) const { return integer(column) != 0; }
    std::string bytes(int column) const;
    // The first column of every remaining row.
    std::vector<std::string> texts();

private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<pg::PgStatement> m_pg; // on a PostgreSQL database instead
};

// One connection to the suite's database. Each owner (window, task, thread) opens its own;
// a file is shared between processes through SQLite's locking in WAL mode, a PostgreSQL
// server between machines.
class Database final
{
public:
    // Opens a file (creating it when create is set) or, for a postgresql:// location, a
    // server, and brings the schema up to date. Throws StoreError.
    explicit Database(const std::filesystem::path& location, bool create = true);
    // The home folder's database: its file, or the server the settings name.
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(std::string_view sql);
    std::int64_t lastInsertId();
    // The file, or the server's address without its password.
    const std::filesystem::path& path() const { return m_path; }
    bool isServer() const { return m_pg != nullptr; }
    // Whether a transaction is open on this connection.
    bool inTransaction() const;

    [[noreturn]] void fail(std::string_view what) const;
    // Test builds refuse a write outside a transaction while a read on this connection is open.
    void expectNoOpenReader(sqlite3_stmt* writer) const;
    sqlite3* handle() const { return m_connection.db; }
    // Held by this process's writers of the file while they write.
    std::recursive_mutex& writerLock() const { return *m_writerLock; }

private:
    friend class Statement;
    // How far a commit goes before it returns, as the settings say.
    void applySync();
    // Statements are prepared once per connection and reset between uses.
    sqlite3_stmt* takeStatement(std::string_view sql);
    void returnStatement(sqlite3_stmt* statement);

    static constexpr std::size_t kMaxIdleStatements = 64;

    std::filesystem::path m_path;
    std::recursive_mutex* m_writerLock;
    Connection m_connection;
    std::unique_ptr<pg::PgConnection> m_pg;
    int m_activeStatements = 0;
};

// All or nothing for a group of statements: rolled back unless commit() is reached. Inside
// another transaction it becomes a savepoint, so operations that group their own statements
// can be grouped again by a caller.
class Transaction final
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_outer = true;
    bool m_done = false;
};

// Runs work (which writes through db) in a transaction and commits it; done again from the start
// when another writer was in the way (StoreError::transient), a few times at most. Work must do
// nothing outside the database that may not happen twice.
template <typename Work> void withTransaction(Database& db, Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(db);
            work();
            transaction.commit();
            return;
        } catch (const StoreError& error) {
            if (!error.transient() || attempt >= 4 || db.inTransaction())
                throw;
        }
    }
}

} // namespace gw::store
