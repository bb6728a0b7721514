#include "HistoryCommand.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/DM_history.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

namespace {

constexpr int kPageSize = 20;

} // namespace

std::string_view HistoryCommand::usage() const
{
    return "gw history RULE [--page N] [--failed]\n"
           "  Lists the articles collected by the rule titled RULE, 20 a page, oldest first: ID, date\n"
           "  and title separated by tabs.\n"
           "  --page N     page N (default 1)\n"
           "  --failed     the posts that failed instead, newest first: date, account, title, address\n"
           "               and the forum's words, separated by tabs\n";
}

int HistoryCommand::run(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--failed" }, { "--page" });
    arguments.expectPositional(1);
    const unsigned page = arguments.number("--page").value_or(1);
    if (page == 0)
        throw UsageError("pages are counted from 1");
    store::Home::ensure();
    store::TDM_history history;
    const std::string& title = arguments.positional()[0];
    const int rule = std::stoi(history.GetRuleID(title));
    if (rule == 0)
        throw std::runtime_error("no rule named \"" + title + "\"");
    std::string out;
    if (arguments.has("--failed")) {
        const auto failures = history.GetPostFailures(rule, static_cast<int>(page) * kPageSize);
        for (std::size_t i = (page - 1) * kPageSize; i < failures.size(); ++i) {
            const auto& entry = failures[i];
            out += entry.FdateTemp + "\t" + entry.UserName + "\t" + entry.Title + "\t" + entry.URL + "\t"
                + entry.Message + "\n";
        }
        writeStandardOutput(out);
        return 0;
    }
    std::vector<store::THistoryEntry> entries;
    int boundary = 0;
    for (unsigned i = 0; i < page; ++i) {
        boundary = history.GetHistoryPage(rule, boundary, kPageSize, 0, entries);
        if (entries.empty())
            break;
    }
    for (const auto& entry : entries)
        out += std::to_string(entry.ID) + "\t" + entry.FdateTemp + "\t" + entry.Title + "\n";
    writeStandardOutput(out);
    return 0;
}

} // namespace gw::cli
