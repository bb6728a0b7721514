#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace gw::store {

struct CompactResult
{
    bool ok = false;
    bool inUse = false; // another connection (another program of the suite) has the file open
    std::string message;
    std::uintmax_t sizeBefore = 0; // the database with its write-ahead log, in bytes
    std::uintmax_t sizeAfter = 0;
};

// Compacts the database in place with SQLite's VACUUM, which is transactional: on any failure
// the file is as it was. Refused, changing nothing, while any other connection has the file
// open; this process's own idle connections to it are closed first.
CompactResult compactDatabase(const std::filesystem::path& file);

// The size of a database with its write-ahead log.
std::uintmax_t databaseSize(const std::filesystem::path& file);

} // namespace gw::store
