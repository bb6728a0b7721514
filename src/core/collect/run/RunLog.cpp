/*
 * Keeps a log file for one run: the constructor makes the folder and opens a file named after the
 * rule and the start time, and write() appends a timed line and flushes it. While m_out is null,
 * write() and the destructor do nothing, so a log that could not be opened does not disturb the
 * run.
 */
#include "RunLog.h"

#include <ctime>
#include <system_error>

namespace gw::collect {

namespace {

std::string now(const char* format)
{
    const std::time_t clock = std::time(nullptr);
    std::tm local {};
    localtime_r(&clock, &local);
    // The longer of the two formats used here gives 15 characters, which fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// A title may hold what a file name may not.
std::string fileNameOf(const std::string& title)
{
    // "a/b" becomes "a_b", so a title cannot lead into another folder.
    std::string name;
    for (const char c : title)
        name += c == '/' || c == '\0' ? '_' : c;
    return name.empty() ? std::string("rule") : name;
}

} // namespace

RunLog::RunLog(const std::filesystem::path& home, const std::string& ruleTitle)
{
    std::error_code ec;
    const auto folder = home / "logs";
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return;
    m_file = folder / (fileNameOf(ruleTitle) + "-" + now("%Y%m%d-%H%M%S") + ".log");
    m_out = std::fopen(m_file.c_str(), "a");
    // An empty file() then tells the caller that there is no log to open.
    if (!m_out)
        m_file.clear();
}

RunLog::~RunLog()
{
    if (m_out)
        std::fclose(m_out);
}

void RunLog::write(const std::string& line)
{
    if (!m_out)
        return;
    const std::string text = now("%H:%M:%S") + "  " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fflush(m_out);
}

} // namespace gw::collect
