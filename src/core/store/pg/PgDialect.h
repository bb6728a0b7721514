#pragma once

#include <string>
#include <string_view>

namespace gw::store::pg {

// The store writes its statements once, in the SQL both backends read, with SQLite's "?"
// parameters and table and column names in their mixed case. For PostgreSQL: parameters
// become $1, $2, ...; quoted names are lower-cased (the tables were made with lower-case
// names, which unquoted names fold to); "INSERT OR IGNORE" becomes "ON CONFLICT DO NOTHING";
// rowid is the ID every table has. Texts in single quotes are left as they are.
std::string translate(std::string_view sql);

// A connection address with its password masked, for messages.
std::string redacted(std::string_view url);

// Whether a database location names a PostgreSQL server rather than a file.
bool isServerUrl(std::string_view location);

} // namespace gw::store::pg
