#include "DatabaseCopy.h"

#include "Database.h"
#include "Schema.h"
#include "StoreError.h"

namespace gw::store {

namespace {

// A table name cannot be bound as a parameter, so it is pasted in between quotes. Pass names from
// Schema::tables(), as the callers here do.
std::int64_t countRows(Database& db, const std::string& table)
{
    Statement count(db, "SELECT COUNT(*) FROM \"" + table + "\"");
    return count.step() ? count.integer64(0) : 0;
}

// Tables a new database is made with rows in: the copy replaces them.
bool seededTable(const std::string& table)
{
    return table == "ElementInfo";
}

} // namespace

DatabaseStatus readDatabaseStatus(const std::filesystem::path& location)
{
    Database db(location);
    DatabaseStatus status { db.path().string(), db.isServer(), Schema::version(db), {} };
    for (const auto& table : Schema::tables())
        status.tables.push_back({ table.name, countRows(db, table.name) });
    return status;
}

std::vector<TableCount> copyDatabase(const std::filesystem::path& from, const std::filesystem::path& to)
{
    Database source(from);
    Database target(to);
    if (source.path() == target.path())
        throw StoreError("the source and the target are the same database");
    for (const auto& table : Schema::tables()) {
        if (!seededTable(table.name) && countRows(target, table.name) != 0)
            throw StoreError("the target " + target.path().string() + " already holds data (table " + table.name
                             + "); copy only into a new database");
    }
    Transaction transaction(target);
    std::vector<TableCount> copied;
    for (const auto& table : Schema::tables()) {
        if (seededTable(table.name))
            target.exec("DELETE FROM \"" + table.name + "\"");
        const std::string columns = table.columnList();
        std::string marks;
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            marks += i ? ", ?" : "?";
        Statement read(source, "SELECT " + columns + " FROM \"" + table.name + "\" ORDER BY rowid");
        Statement write(target, "INSERT INTO \"" + table.name + "\" (" + columns + ") VALUES (" + marks + ")");
        std::int64_t rows = 0;
        while (read.step()) {
            write.reset();
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const int column = static_cast<int>(i);
                // Secrets go as they are stored, still protected.
                if (table.columns[i].type == ColumnType::Bytes)
                    write.bindBytes(column + 1, read.bytes(column));
                else if (table.columns[i].type == ColumnType::Text || table.columns[i].type == ColumnType::DateTime)
                    write.bind(column + 1, read.text(column));
                else
                    write.bind(column + 1, read.integer64(column));
            }
            write.run();
            ++rows;
        }
        if (target.isServer()) {
            // Rows came with their identities: new ones continue after the highest.
            Statement(target,
                      "SELECT setval(pg_get_serial_sequence(?, 'id'), COALESCE(MAX(rowid), 0) + 1, false) FROM \""
                          + table.name + "\"")
                .bindAll(Schema::storedName(target, table.name))
                .run();
        }
        const std::int64_t written = countRows(target, table.name);
        if (written != rows || countRows(source, table.name) != rows)
            throw StoreError("table " + table.name + ": " + std::to_string(rows) + " rows read, "
                             + std::to_string(written) + " in the target; nothing copied");
        copied.push_back({ table.name, rows });
    }
    transaction.commit();
    return copied;
}

} // namespace gw::store
