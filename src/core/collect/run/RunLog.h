#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace gw::collect {

// What a run in a window did, line by line, in a file the user can open once its rows are gone
// from the tab: <home>/logs/<rule title>-<date>-<time>.log. A line is written as it comes, so a
// run that crashes leaves what it did.
class RunLog final
{
public:
    // A new log for a run of the rule; no file (and nothing written) when the folder cannot be
    // made.
    RunLog(const std::filesystem::path& home, const std::string& ruleTitle);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // One line, the time of day in front.
    void write(const std::string& line);
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::FILE* m_out = nullptr;
};

} // namespace gw::collect
