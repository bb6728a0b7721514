#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gw::store {

struct TableCount
{
    std::string table;
    std::int64_t rows = 0;
};

struct DatabaseStatus
{
    std::string location; // the file, or the server without its password
    bool server = false;
    int schemaVersion = 0;
    std::vector<TableCount> tables;
};

// Which backend holds the data, its schema version and the rows of every table.
DatabaseStatus readDatabaseStatus(const std::filesystem::path& location);

// Moves everything from one database to another (a file and a postgresql:// server, either
// way), rows keeping their identities, in one transaction on the target: the target must hold
// no data yet, and the row counts of every table are compared before it is committed. Throws
// StoreError saying what did not match; the target is then left as it was.
std::vector<TableCount> copyDatabase(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace gw::store
