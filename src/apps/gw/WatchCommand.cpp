#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/monitor/WatchList.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"

#include <algorithm>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kWatchUsage
    = "gw watch list\n"
      "gw watch add RULE\n"
      "gw watch remove RULE\n"
      "  The watch list (the ScoutList setting): the rules whose first list page the monitor visits\n"
      "  every ScoutDelay, collecting and posting the articles it has not seen. list prints\n"
      "  \"ID<TAB>title\" in order (a rule that no longer exists is marked); add appends a rule by\n"
      "  title; remove takes one out by title or ID.\n";

int runWatch(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, {});
    const auto& positional = arguments.positional();
    if (positional.empty())
        throw UsageError("say list, add RULE or remove RULE");
    const std::string& action = positional[0];
    if (action == "list" ? positional.size() != 1 : positional.size() != 2)
        throw UsageError(action == "list" ? "list takes nothing more" : action + " takes one rule");
    store::Home::ensure();
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    auto entries = monitor::parseWatchList(settings.scoutList);
    store::Database db;
    store::RuleStore rules(db);

    if (action == "list") {
        std::string out;
        for (const auto& entry : entries) {
            const bool exists = rules.titleOf(entry.ruleId).has_value();
            out += std::to_string(entry.ruleId) + "\t" + entry.title + (exists ? "" : "\t(rule gone)") + "\n";
        }
        writeStandardOutput(out);
        return 0;
    }
    const std::string& rule = positional[1];
    if (action == "add") {
        const int id = rules.idOf(rule).value_or(0);
        if (id == 0)
            throw std::runtime_error("no rule named \"" + rule + "\"");
        if (std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.ruleId == id; }))
            throw std::runtime_error("\"" + rule + "\" is watched already");
        entries.push_back({ id, rule });
    } else if (action == "remove") {
        const auto before = entries.size();
        std::erase_if(entries,
                      [&](const auto& entry) { return entry.title == rule || std::to_string(entry.ruleId) == rule; });
        if (entries.size() == before)
            throw std::runtime_error("\"" + rule + "\" is not on the watch list");
    } else {
        throw UsageError("unknown action " + action + " (list, add or remove)");
    }
    settings.scoutList = monitor::formatWatchList(entries);
    store::saveOptions(settings, store::Home::settingsPath());
    writeStandardOutput(std::to_string(entries.size()) + " rule" + (entries.size() == 1 ? "" : "s") + " watched\n");
    return 0;
}

const Command watchCommand { "watch", "the rules the monitor watches for new articles", kWatchUsage, runWatch };

} // namespace gw::cli
