#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gw::collect {

// Rules run by the clock in the collector while it is open: each every so many minutes. Kept in
// the home's Schedule.ini with the time each last started, so a restart keeps the plan and does
// not run a rule again before its time.
class RunSchedule final
{
public:
    struct Entry
    {
        int ruleId = 0;
        int everyMinutes = 0;
        std::int64_t lastStart = 0; // seconds since the epoch; 0: never
    };

    // A missing file is an empty schedule.
    static RunSchedule load(const std::filesystem::path& file);
    // Throws store::StoreError when the file cannot be written.
    void save(const std::filesystem::path& file) const;

    // everyMinutes 0 takes the rule off the schedule.
    void set(int ruleId, int everyMinutes);
    void started(int ruleId, std::int64_t when);
    // The rules whose time has come, in the schedule's order.
    std::vector<int> due(std::int64_t now) const;
    // When the rule runs next (seconds since the epoch), 0 when it is not scheduled.
    std::int64_t nextStart(int ruleId, std::int64_t now) const;
    const std::vector<Entry>& entries() const { return m_entries; }

    static std::filesystem::path fileIn(const std::filesystem::path& home) { return home / "Schedule.ini"; }

private:
    std::vector<Entry> m_entries;
};

} // namespace gw::collect
