#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace gw::store {

class Database;

// Bytes: a text kept as it came (a page in its own charset); a server stores it as bytea.
enum class ColumnType { Counter, Int, Bool, Text, DateTime, Bytes };

struct ColumnDef
{
    std::string name;
    ColumnType type;
    // Passwords and login cookies: stored protected, left out of packets, masked when shown.
    bool secret = false;
};

struct TableDef
{
    std::string name;
    std::vector<ColumnDef> columns;

    // The columns joined by ", " (quoted), optionally without the counter.
    std::string columnList(bool withCounter = true) const;
};

// The tables of the suite's database, their column order (which exchange files rely
// on), indexes, and the schema version kept in PRAGMA user_version.
class Schema final
{
public:
    static constexpr int kVersion = 9;

    static const std::vector<TableDef>& tables();
    static const TableDef& table(std::string_view name);
    // Whether the column (of whichever table has it) holds a secret.
    static bool isSecret(std::string_view column);
    // The secret columns of one table.
    static std::vector<std::string> secretColumns(std::string_view table);
    // A value as it is written to a column (protected when the column is secret), and back.
    static std::string stored(std::string_view column, const std::string& value);
    static std::string revealed(std::string_view column, const std::string& value);

    // Creates a new database or upgrades an older one, in one transaction. Throws StoreError
    // for a database written by a newer version.
    static void ensure(Database& db);
    // The version the database is at (0 for an empty one).
    static int version(Database& db);
    // A table's name as the database holds it (a server's are in lower case).
    static std::string storedName(const Database& db, const std::string& table);
};

// Local time as the store writes datetimes: "YYYY-MM-DD HH:MM:SS".
std::string nowText();
// The local time that far from now, in the same form.
std::string timeTextAfter(std::chrono::seconds delay);

} // namespace gw::store
