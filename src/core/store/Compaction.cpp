#include "Compaction.h"

#include "IdleConnections.h"
#include "pg/PgDialect.h"

#include <sqlite3.h>

#include <memory>

namespace gw::store {

namespace {

// Closes the connection on each return after a successful open. sqlite3_close refuses while
// statements are unfinalised, which is why journalMode finalises its own.
struct Closer
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// The journal mode the statement leaves, "" when it failed.
std::string journalMode(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return {};
    std::string mode;
    if (sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return mode;
}

} // namespace

std::uintmax_t databaseSize(const std::filesystem::path& file)
{
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return 0;
    const auto wal = std::filesystem::file_size(file.string() + "-wal", ec);
    return ec ? size : size + wal;
}

CompactResult compactDatabase(const std::filesystem::path& file)
{
    CompactResult result;
    if (pg::isServerUrl(file.native())) {
        result.message = "the data is on a PostgreSQL server (" + pg::redacted(file.native())
            + "); the server compacts its own tables (VACUUM)";
        return result;
    }
    if (!std::filesystem::is_regular_file(file)) {
        result.message = "no database at " + file.string();
        return result;
    }
    IdleConnections::instance()->closeFile(file);
    result.sizeBefore = databaseSize(file);

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result.message = std::string("cannot open the database: ") + (raw ? sqlite3_errmsg(raw) : "out of memory");
        sqlite3_close(raw);
        return result;
    }
    const std::unique_ptr<sqlite3, Closer> db(raw);
    sqlite3_busy_timeout(raw, 2000);
    // Leaving write-ahead logging needs the file to itself: it is how "somebody else has it
    // open" shows, before anything changes.
    if (journalMode(raw, "PRAGMA journal_mode=DELETE") != "delete") {
        result.inUse = true;
        result.message = "the database is in use by another program";
        return result;
    }
    char* error = nullptr;
    const int vacuumed = sqlite3_exec(raw, "VACUUM", nullptr, nullptr, &error);
    if (vacuumed != SQLITE_OK) {
        result.message = std::string("compaction failed: ") + (error ? error : sqlite3_errstr(vacuumed));
        sqlite3_free(error);
    }
    journalMode(raw, "PRAGMA journal_mode=WAL");
    result.ok = vacuumed == SQLITE_OK;
    result.sizeAfter = databaseSize(file);
    return result;
}

} // namespace gw::store
