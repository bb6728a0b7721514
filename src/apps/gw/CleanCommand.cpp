#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Compaction.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"

#include <regex>
#include <stdexcept>

namespace gw::cli {

namespace {

// A day or a moment as the history stores it; a day alone means the times the compaction
// tool's window starts from.
std::string moment(const std::string& text, const char* dayTime)
{
    // The patterns are static so that they are built only once. regex_match needs the whole text
    // to fit, so a date with anything after it is not taken for a day.
    static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
    static const std::regex full(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    if (std::regex_match(text, day))
        return text + " " + dayTime;
    if (std::regex_match(text, full))
        return text;
    throw UsageError("\"" + text + "\" is no date (YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\")");
}

} // namespace

constexpr std::string_view kCleanUsage
    = "gw clean (--rule TITLE | --all) --from DATE --to DATE\n"
      "  Deletes the collected articles of the rule (or of every rule) stored between the two\n"
      "  dates, both included, and prints how many. A DATE is YYYY-MM-DD (from 00:00:01, to\n"
      "  23:59:59) or \"YYYY-MM-DD HH:MM:SS\". The attachment queue is left alone.\n";

int runClean(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--all" }, { "--rule", "--from", "--to" });
    arguments.expectPositional(0);
    if (arguments.has("--all") == arguments.has("--rule"))
        throw UsageError("give either --rule TITLE or --all");
    const auto from = arguments.value("--from");
    const auto to = arguments.value("--to");
    if (!from || !to)
        throw UsageError("--from and --to are needed");
    const std::string first = moment(*from, "00:00:01");
    const std::string last = moment(*to, "23:59:59");
    store::Home::ensure();
    store::Database db;
    int rule = 0;
    if (const auto title = arguments.value("--rule")) {
        // A rule that is gone is refused: it must never widen into every rule.
        rule = store::RuleStore(db).idOf(*title).value_or(0);
        if (rule == 0)
            throw std::runtime_error("no rule named \"" + *title + "\"");
    }
    const int deleted = store::History(db).removeBetween(rule, first, last);
    writeStandardOutput("本次清理工作共删除数据" + std::to_string(deleted) + "条\n");
    return 0;
}

constexpr std::string_view kCompactUsage
    = "gw compact\n"
      "  Compacts the database file in place and prints its size before and after. Refused,\n"
      "  changing nothing, while another program of the suite has the database open.\n";

int runCompact(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    arguments.expectPositional(0);
    store::Home::ensure();
    const auto result = store::compactDatabase(store::Home::databaseLocation());
    if (!result.ok)
        throw std::runtime_error(result.message);
    writeStandardOutput("compacted " + store::Home::databasePath().string() + ": " + std::to_string(result.sizeBefore)
                        + " -> " + std::to_string(result.sizeAfter) + " bytes\n");
    return 0;
}

const Command cleanCommand { "clean", "delete collected articles of a rule (or all) by date", kCleanUsage, runClean };

const Command compactCommand { "compact", "compact the database file", kCompactUsage, runCompact };

} // namespace gw::cli
