#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/DatabaseCopy.h"
#include "core/store/Home.h"

namespace gw::cli {

constexpr std::string_view kDbUsage
    = "gw db status\n"
      "  The database in use (the home's file, or the server of GW_DATABASE_URL or the setting\n"
      "  [Database] URL), its schema version and the rows of every table.\n"
      "gw db copy --to LOCATION\n"
      "gw db copy --from LOCATION\n"
      "  Copies everything from the database in use to LOCATION, or from LOCATION into it: a file\n"
      "  or a postgresql://user@host:port/database address (the password belongs in ~/.pgpass,\n"
      "  not in the address). The target must be new; the row counts of every table are compared\n"
      "  before the copy is committed.\n";

int runDb(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--to", "--from" });
    arguments.expectPositional(1);
    const std::string action = arguments.positional()[0];
    store::Home::ensure();
    const auto here = store::Home::databaseLocation();
    if (action == "status") {
        const auto status = store::readDatabaseStatus(here);
        std::string out = std::string("backend\t") + (status.server ? "postgresql" : "sqlite") + "\n";
        out += "location\t" + status.location + "\n";
        out += "schema\t" + std::to_string(status.schemaVersion) + "\n";
        for (const auto& table : status.tables)
            out += "rows\t" + table.table + "\t" + std::to_string(table.rows) + "\n";
        writeStandardOutput(out);
        return 0;
    }
    if (action != "copy")
        throw UsageError("gw db status | copy --to LOCATION | copy --from LOCATION");
    if (arguments.has("--to") == arguments.has("--from"))
        throw UsageError("copy takes one of --to and --from");
    const bool outwards = arguments.has("--to");
    const std::filesystem::path other = outwards ? *arguments.value("--to") : *arguments.value("--from");
    const auto copied = outwards ? store::copyDatabase(here, other) : store::copyDatabase(other, here);
    std::string out;
    std::int64_t total = 0;
    for (const auto& table : copied) {
        out += "copied\t" + table.table + "\t" + std::to_string(table.rows) + "\n";
        total += table.rows;
    }
    writeStandardOutput(out + "total\t" + std::to_string(total) + "\n");
    return 0;
}

const Command dbCommand { "db", "which database holds the data; copy it to another", kDbUsage, runDb };

} // namespace gw::cli
