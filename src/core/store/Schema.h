#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gw::store {

class Database;

enum class ColumnType { Counter, Int, Bool, Text, DateTime };

struct ColumnDef
{
    std::string name;
    ColumnType type;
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
    static constexpr int kVersion = 2;

    static const std::vector<TableDef>& tables();
    static const TableDef& table(std::string_view name);

    // Creates a new database or upgrades an older one, in one transaction. Throws StoreError
    // for a database written by a newer version.
    static void ensure(Database& db);
};

// Local time as the store writes datetimes: "YYYY-MM-DD HH:MM:SS".
std::string nowText();

} // namespace gw::store
