#include "Database.h"

#include "Home.h"
#include "IdleConnections.h"
#include "Schema.h"
#include "pg/PgConnection.h"
#include "pg/PgDialect.h"

#include <sqlite3.h>

#include <map>
#include <mutex>

namespace gw::store {

namespace {

constexpr int kBusyTimeoutMs = 15000;
constexpr int kBusyRetries = 3;

// Writers of one file in this process queue here. SQLite makes a second writer sleep and
// retry, a millisecond at first and longer after, while a write takes a fraction of one: the
// workers of a collection recording their articles at once would mostly sleep.
// SQLite counts every allocation under one process-wide lock unless told not to; a run's
// workers, each parsing the schema and stepping statements, then queue on it.
void configureSqliteOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    static_cast<void>(configured);
}

std::recursive_mutex& writerLockFor(const std::filesystem::path& file)
{
    static std::mutex mutex;
    static auto* locks = new std::map<std::filesystem::path, std::recursive_mutex>; // never freed
    const std::lock_guard lock(mutex);
    return (*locks)[file];
}

} // namespace

Statement::Statement(Database& db, std::string_view sql)
    : m_db(db)
{
    if (db.isServer())
        m_pg = std::make_unique<pg::PgStatement>(pg::translate(sql));
    else
        m_stmt = db.takeStatement(sql);
}

Statement::~Statement()
{
    if (!m_pg)
        m_db.returnStatement(m_stmt);
}

Statement& Statement::bind(int index, std::string_view text)
{
    if (m_pg) {
        m_pg->bind(index, std::string(text));
        return *this;
    }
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
    if (m_pg) {
        m_pg->bind(index, std::to_string(value));
        return *this;
    }
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.fail("cannot bind a value");
    return *this;
}

Statement& Statement::bindBytes(int index, std::string_view bytes)
{
    if (!m_pg)
        return bind(index, bytes); // the file keeps them as text, as it always has
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "\\x";
    hex.reserve(2 + 2 * bytes.size());
    for (const unsigned char c : bytes) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    m_pg->bind(index, std::move(hex));
    return *this;
}

std::string Statement::bytes(int column) const
{
    if (!m_pg)
        return text(column);
    const std::string hex = m_pg->text(column);
    if (!hex.starts_with("\\x"))
        return hex;
    const auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    out.reserve((hex.size() - 2) / 2);
    for (std::size_t i = 2; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(value(hex[i]) << 4 | value(hex[i + 1]));
    return out;
}

Statement& Statement::bind(int index, bool value)
{
    return bind(index, static_cast<std::int64_t>(value ? 1 : 0));
}

bool Statement::step()
{
    if (m_pg) {
        if (!m_pg->executed())
            m_db.m_pg->run(*m_pg);
        return m_pg->nextRow();
    }
    int rc = 0;
    if (!sqlite3_stmt_readonly(m_stmt) && sqlite3_get_autocommit(m_db.handle())) {
        m_db.expectNoOpenReader(m_stmt);
        const std::lock_guard lock(m_db.writerLock());
        // The busy timeout has waited for the other writer already; a write on its own may
        // still meet one more (WAL recovery after a collector was killed): it tries again.
        for (int attempt = 0;; ++attempt) {
            rc = sqlite3_step(m_stmt);
            if ((rc & 0xFF) != SQLITE_BUSY || attempt == kBusyRetries)
                break;
            sqlite3_reset(m_stmt);
        }
    } else {
        rc = sqlite3_step(m_stmt);
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail("statement failed");
}

bool Statement::exists()
{
    const bool found = step();
    if (m_pg)
        return found;
    sqlite3_reset(m_stmt);
    return found;
}

int Statement::run()
{
    while (step()) { }
    if (m_pg)
        return m_pg->changed();
    return sqlite3_changes(m_db.handle());
}

void Statement::reset()
{
    if (m_pg) {
        m_pg->reset();
        return;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string Statement::text(int column) const
{
    if (m_pg)
        return m_pg->text(column);
    const auto* data = sqlite3_column_text(m_stmt, column);
    if (!data)
        return {};
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)));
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
    if (m_pg)
        return static_cast<int>(m_pg->integer(column));
    return sqlite3_column_int(m_stmt, column);
}

std::int64_t Statement::integer64(int column) const
{
    if (m_pg)
        return m_pg->integer(column);
    return sqlite3_column_int64(m_stmt, column);
}

Database::Database()
    : Database(Home::databaseLocation())
{
}

Database::Database(const std::filesystem::path& file, bool create)
    : m_path(file)
    , m_writerLock(&writerLockFor(file))
{
    configureSqliteOnce();
    if (pg::isServerUrl(file.native())) {
        m_pg = pg::PgConnection::open(file.native());
        m_path = m_pg->displayName();
        if (!m_pg->schemaChecked) {
            Schema::ensure(*this);
            m_pg->schemaChecked = true;
        }
        return;
    }
    if (auto connection = IdleConnections::instance()->take(file)) {
        m_connection = std::move(*connection);
        // Another process may have moved the schema on while the connection was idle.
        try {
            applySync();
            Schema::ensure(*this);
            return;
        } catch (...) {
            m_connection.close();
            throw;
        }
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &m_connection.db, flags, nullptr) != SQLITE_OK) {
        const std::string message = m_connection.db ? sqlite3_errmsg(m_connection.db) : "out of memory";
        m_connection.close();
        throw StoreError("cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(m_connection.db, 1);
    sqlite3_busy_timeout(m_connection.db, kBusyTimeoutMs);
    try {
        // WAL lets the collector, the monitor and the editors read while one of them writes.
        exec("PRAGMA journal_mode=WAL");
        // A checkpoint copies the log's pages into the file and syncs it, inside some commit: one
        // every 10 000 pages (about 40 MB of log) instead of 1 000 writes pages changed again and
        // again once, and a run's commits wait for it ten times less often.
        exec("PRAGMA wal_autocheckpoint=10000");
        applySync();
        Schema::ensure(*this);
    } catch (...) {
        m_connection.close();
        throw;
    }
}

void Database::applySync()
{
    // NORMAL: a commit is in the write-ahead log when it returns, which a crashed process keeps;
    // only the disk's own cache, lost in a power cut, may still hold it. FULL syncs each commit.
    exec(Home::syncEveryCommit() ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

Database::~Database()
{
    if (m_pg) {
        pg::PgConnection::giveBack(std::move(m_pg));
        return;
    }
    if (!m_connection.db)
        return;
    // Only a connection with nothing left open on it can serve the next owner.
    if (m_activeStatements == 0 && sqlite3_get_autocommit(m_connection.db))
        IdleConnections::instance()->give(m_path, std::move(m_connection));
    else
        m_connection.close();
}

sqlite3_stmt* Database::takeStatement(std::string_view sql)
{
    sqlite3_stmt* statement = nullptr;
    if (const auto it = m_connection.statements.find(std::string(sql)); it != m_connection.statements.end()) {
        statement = it->second;
        m_connection.statements.erase(it);
    } else if (sqlite3_prepare_v2(m_connection.db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr)
               != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail("cannot prepare statement");
    }
    ++m_activeStatements;
    return statement;
}

void Database::returnStatement(sqlite3_stmt* statement)
{
    --m_activeStatements;
    if (!statement)
        return; // the text held no statement
    // Kept for the next use of the same text; a second copy in use at the same time is dropped.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (m_connection.statements.size() >= kMaxIdleStatements
        || !m_connection.statements.emplace(sqlite3_sql(statement), statement).second)
        sqlite3_finalize(statement);
}

void Database::exec(std::string_view sql)
{
    if (m_pg) {
        m_pg->exec(pg::translate(sql));
        return;
    }
    const std::string statement(sql);
    char* error = nullptr;
    if (sqlite3_exec(m_connection.db, statement.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_connection.db);
        sqlite3_free(error);
        throw StoreError("database " + m_path.string() + ": " + message);
    }
}

std::int64_t Database::lastInsertId()
{
    if (m_pg) {
        Statement last(*this, "SELECT lastval()");
        return last.step() ? last.integer64(0) : 0;
    }
    return sqlite3_last_insert_rowid(m_connection.db);
}

bool Database::inTransaction() const
{
    if (m_pg)
        return m_pg->inTransaction();
    return sqlite3_get_autocommit(m_connection.db) == 0;
}

void Database::fail(std::string_view what) const
{
    const int code = sqlite3_extended_errcode(m_connection.db) & 0xFF;
    throw StoreError("database " + m_path.string() + ": " + std::string(what) + ": " + sqlite3_errmsg(m_connection.db),
                     code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

void Database::expectNoOpenReader([[maybe_unused]] sqlite3_stmt* writer) const
{
#ifndef NDEBUG
    // A statement stepped and not yet reset keeps its snapshot; a write after another process's
    // commit then fails at once with SQLITE_BUSY, past any busy timeout. Caught in test builds.
    for (sqlite3_stmt* other = sqlite3_next_stmt(m_connection.db, nullptr); other;
         other = sqlite3_next_stmt(m_connection.db, other)) {
        if (other != writer && sqlite3_stmt_busy(other) && sqlite3_stmt_readonly(other))
            throw StoreError("database " + m_path.string()
                             + ": a write while a read is open: " + std::string(sqlite3_sql(other)));
    }
#endif
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_outer(!db.inTransaction())
{
    // IMMEDIATE takes the write lock up front: a reader upgrading later could fail at once
    // with SQLITE_BUSY instead of waiting for the other writer.
    if (!m_outer) {
        m_db.exec("SAVEPOINT gw_nested");
        return;
    }
    if (m_db.isServer()) {
        m_db.exec("BEGIN");
        return;
    }
    m_db.writerLock().lock();
    try {
        m_db.exec("BEGIN IMMEDIATE");
    } catch (...) {
        m_db.writerLock().unlock();
        throw;
    }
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
    if (m_outer && !m_db.isServer())
        m_db.writerLock().unlock();
}

void Transaction::commit()
{
    m_db.exec(m_outer ? "COMMIT" : "RELEASE gw_nested");
    m_done = true;
    if (m_outer && !m_db.isServer())
        m_db.writerLock().unlock();
}

} // namespace gw::store
