#pragma once

#include <string>
#include <vector>

namespace gw::monitor {

// The rules the site watch visits, in order: the ScoutList setting (held plain in the settings
// object), one "ID:title" line per rule.
struct WatchEntry
{
    int ruleId = 0;
    std::string title;

    bool operator==(const WatchEntry&) const = default;
};

std::vector<WatchEntry> parseWatchList(const std::string& text);
// A second entry for the same rule replaces the first one's title in place.
std::string formatWatchList(const std::vector<WatchEntry>& entries);

} // namespace gw::monitor
