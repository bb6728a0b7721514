#include "Database.h"

#include "Schema.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <vector>

namespace gw::store {

namespace {

constexpr int kBusyTimeoutMs = 15000;

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& file)
{
    struct stat info{};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

// Opening a connection reads and checks the whole schema, which costs more than the one or
// two statements a task runs on it. Connections whose owner is done wait here for the next
// owner of the same file (never two at once: a connection is taken out while in use); a file
// replaced or removed meanwhile gets a fresh one. A forked child starts with none.
class IdleConnections final
{
public:
    static IdleConnections* instance()
    {
        static Owner owner;
        return owner.pool;
    }

    sqlite3* take(const std::filesystem::path& file)
    {
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
            if (it->file != file)
                continue;
            sqlite3* db = it->db;
            const bool same = identityOf(file) == it->identity;
            m_idle.erase(it);
            if (same)
                return db;
            sqlite3_close(db);
            return nullptr;
        }
        return nullptr;
    }

    void give(const std::filesystem::path& file, sqlite3* db)
    {
        const auto identity = identityOf(file);
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        if (!identity || m_idle.size() >= kMaxIdle) {
            sqlite3_close(db);
            return;
        }
        m_idle.push_back({file, *identity, db});
    }

private:
    static constexpr std::size_t kMaxIdle = 16;

    struct Idle
    {
        std::filesystem::path file;
        FileIdentity identity;
        sqlite3* db;
    };

    // The parent's connections hold its locks; a child must neither use nor close them.
    void forgetAfterFork()
    {
        if (m_pid == ::getpid())
            return;
        m_idle.clear();
        m_pid = ::getpid();
    }

    // The pointer outlives the pool, so a connection released during exit after the pool is
    // gone is simply closed.
    struct Owner
    {
        IdleConnections* pool = new IdleConnections;
        ~Owner()
        {
            if (pool->m_pid == ::getpid()) {
                for (const auto& idle : pool->m_idle)
                    sqlite3_close(idle.db);
            }
            delete pool;
            pool = nullptr;
        }
    };

    IdleConnections() : m_pid(::getpid()) {}

    std::mutex m_mutex;
    pid_t m_pid;
    std::vector<Idle> m_idle;
};

} // namespace

Statement::Statement(Database& db, std::string_view sql) : m_db(db)
{
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        db.fail("cannot prepare statement");
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int index, std::string_view text)
{
    if (sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.fail("cannot bind a value");
    return *this;
}

Statement& Statement::bind(int index, int value)
{
    return bind(index, static_cast<std::int64_t>(value));
}

Statement& Statement::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.fail("cannot bind a value");
    return *this;
}

Statement& Statement::bind(int index, bool value)
{
    return bind(index, static_cast<std::int64_t>(value ? 1 : 0));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail("statement failed");
}

int Statement::run()
{
    while (step()) {
    }
    return sqlite3_changes(m_db.handle());
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string Statement::text(int column) const
{
    const auto* data = sqlite3_column_text(m_stmt, column);
    if (!data)
        return {};
    return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
}

std::vector<std::string> Statement::texts()
{
    std::vector<std::string> values;
    while (step())
        values.push_back(text(0));
    return values;
}

int Statement::integer(int column) const
{
    return sqlite3_column_int(m_stmt, column);
}

std::int64_t Statement::integer64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

Database::Database(const std::filesystem::path& file, bool create) : m_path(file)
{
    if (auto* idle = IdleConnections::instance(); idle && (m_db = idle->take(file))) {
        // Another process may have moved the schema on while the connection was idle.
        try {
            Schema::ensure(*this);
            return;
        } catch (...) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw;
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    try {
        // WAL lets the collector, the monitor and the editors read while one of them writes;
        // NORMAL sync is crash-safe in WAL mode and keeps history inserts fast.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        Schema::ensure(*this);
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Database::~Database()
{
    if (!m_db)
        return;
    // Only a connection with nothing left open on it can serve the next owner.
    auto* idle = IdleConnections::instance();
    if (idle && sqlite3_get_autocommit(m_db) && !sqlite3_next_stmt(m_db, nullptr))
        idle->give(m_path, m_db);
    else
        sqlite3_close(m_db);
}

void Database::exec(std::string_view sql)
{
    const std::string statement(sql);
    char* error = nullptr;
    if (sqlite3_exec(m_db, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw StoreError("database " + m_path.string() + ": " + message);
    }
}

std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void Database::fail(std::string_view what) const
{
    throw StoreError("database " + m_path.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(m_db));
}

Transaction::Transaction(Database& db) : m_db(db), m_outer(sqlite3_get_autocommit(db.handle()) != 0)
{
    // IMMEDIATE takes the write lock up front: a reader upgrading later could fail at once
    // with SQLITE_BUSY instead of waiting for the other writer.
    m_db.exec(m_outer ? "BEGIN IMMEDIATE" : "SAVEPOINT gw_nested");
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_db.exec(m_outer ? "ROLLBACK" : "ROLLBACK TO gw_nested; RELEASE gw_nested");
    } catch (...) {
        // Already rolled back by SQLite after the error; nothing more to undo.
    }
}

void Transaction::commit()
{
    m_db.exec(m_outer ? "COMMIT" : "RELEASE gw_nested");
    m_done = true;
}

} // namespace gw::store
