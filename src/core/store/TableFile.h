#pragma once

#include "Schema.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gw::store {

class Database;

// A table extract as exchange files hold it: the columns (names, types, order) and the rows,
// every value as text (integers in decimal, flags 0/1).
struct TableData
{
    std::string table;
    std::vector<ColumnDef> columns;
    std::vector<std::vector<std::string>> rows;

    int columnIndex(std::string_view name) const;
};

// The exchange file format, self-describing so that later versions can read older files:
//
//   GWTABLE 1\r\n                      format name and version
//   table NAME\r\n
//   columns N\r\n
//   NAME\tTYPE\r\n   (N times)          TYPE: counter, int, bool, text, datetime
//   rows M\r\n
//   then M rows, each N values written "LENGTH:BYTES" one after the other, then \r\n
//
// Values are byte strings of any content (lengths in bytes, decimal).
void writeTableFile(const std::filesystem::path& file, const TableData& data);
// Throws StoreError for a file that is missing, foreign or damaged.
TableData readTableFile(const std::filesystem::path& file);

// The rows of a table that match "WHERE <condition>" (one bound text or integer parameter),
// all columns, in table order, values as stored.
TableData selectRows(Database& db, const std::string& table, const std::string& condition, const std::string& value);

} // namespace gw::store
