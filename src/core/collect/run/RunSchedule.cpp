/*
 * Holds rule ids with an interval in minutes and a last start, and works out which rules are due.
 * load() and save() move the list from and to an ini file with one section for each rule; set()
 * and started() change memory only, so a caller must save() to keep a change. due() relies on
 * nextStart(), so the two agree on the time.
 */
#include "RunSchedule.h"

#include "core/store/IniFile.h"

#include <algorithm>
#include <string>

namespace gw::collect {

namespace {

// The trailing space belongs to the prefix: rule 12 is section "Rule 12", and load() skips these 5
// characters to reach the number.
constexpr const char* kPrefix = "Rule ";

} // namespace

RunSchedule RunSchedule::load(const std::filesystem::path& file)
{
    RunSchedule schedule;
    const auto ini = store::IniFile::load(file);
    for (const auto& section : ini.sections()) {
        if (!section.starts_with(kPrefix))
            continue;
        const int ruleId = std::atoi(section.c_str() + std::string(kPrefix).size());
        const int every = ini.readInteger(section, "Every", 0);
        // A section without a number and a missing Every both read as 0 and are dropped, so loaded
        // entries have a positive id and interval.
        if (ruleId <= 0 || every <= 0)
            continue;
        const std::int64_t last = std::atoll(ini.readString(section, "LastStart", "0").c_str());
        schedule.m_entries.push_back({ ruleId, every, last });
    }
    return schedule;
}

void RunSchedule::save(const std::filesystem::path& file) const
{
    // Written whole, from nothing (a rule taken off leaves no section behind), and in one step:
    // a write that fails keeps the schedule there was.
    auto ini = store::IniFile::load(std::filesystem::path());
    for (const Entry& entry : m_entries) {
        const std::string section = kPrefix + std::to_string(entry.ruleId);
        ini.writeInteger(section, "Every", entry.everyMinutes);
        ini.write(section, "LastStart", std::to_string(entry.lastStart));
    }
    ini.save(file);
}

void RunSchedule::set(int ruleId, int everyMinutes)
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.ruleId == ruleId; });
    if (everyMinutes <= 0) {
        if (it != m_entries.end())
            m_entries.erase(it);
        return;
    }
    // A new rule starts with lastStart 0 and is due at once. A known one keeps its last start, so
    // a changed interval counts from there.
    if (it == m_entries.end())
        m_entries.push_back({ ruleId, everyMinutes, 0 });
    else
        it->everyMinutes = everyMinutes;
}

void RunSchedule::started(int ruleId, std::int64_t when)
{
    for (Entry& entry : m_entries) {
        if (entry.ruleId == ruleId)
            entry.lastStart = when;
    }
}

std::vector<int> RunSchedule::due(std::int64_t now) const
{
    std::vector<int> rules;
    for (const Entry& entry : m_entries) {
        if (nextStart(entry.ruleId, now) <= now)
            rules.push_back(entry.ruleId);
    }
    return rules;
}

std::int64_t RunSchedule::nextStart(int ruleId, std::int64_t now) const
{
    for (const Entry& entry : m_entries) {
        // With a last start of 1000 and 5 minutes the answer is 1000 + 5 * 60 = 1300. A rule that
        // never started answers now, which due() accepts because it compares with <=. The product
        // is taken in 64 bits so a long interval does not overflow.
        if (entry.ruleId == ruleId)
            return entry.lastStart == 0 ? now : entry.lastStart + std::int64_t(entry.everyMinutes) * 60;
    }
    return 0;
}

} // namespace gw::collect
