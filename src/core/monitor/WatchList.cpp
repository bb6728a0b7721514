/*
 * Converts the watch list between its settings text and a vector of entries, keeping the order.
 * Parsing keeps repeated rules; formatting merges them.
 */
#include "WatchList.h"

#include "core/text/LineList.h"

#include <algorithm>
#include <charconv>

namespace gw::monitor {

std::vector<WatchEntry> parseWatchList(const std::string& text)
{
    std::vector<WatchEntry> entries;
    for (const auto& line : text::splitLines(text)) {
        // Only the first colon separates, so "12:News: local" gives rule 12 with the title "News:
        // local". A line without a colon is dropped.
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        int id = 0;
        // A line whose ID is not a number names no rule: it stays, as rule 0, and is skipped.
        std::from_chars(line.data(), line.data() + colon, id);
        entries.push_back({ id, line.substr(colon + 1) });
    }
    return entries;
}

std::string formatWatchList(const std::vector<WatchEntry>& entries)
{
    std::vector<WatchEntry> unique;
    for (const auto& entry : entries) {
        // Entries 5:A, 7:B, 5:C come out as 5:C, 7:B: the last title wins, the first position
        // stays.
        const auto same = std::find_if(unique.begin(), unique.end(),
                                       [&](const WatchEntry& held) { return held.ruleId == entry.ruleId; });
        if (same != unique.end())
            same->title = entry.title;
        else
            unique.push_back(entry);
    }
    std::string text;
    for (const auto& entry : unique)
        text += std::to_string(entry.ruleId) + ":" + entry.title + "\r\n";
    return text;
}

} // namespace gw::monitor
