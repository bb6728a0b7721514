#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gw::collect {

// The engine's side of the script host process (JScript and VBScript): one per thread, started on first use,
// reused for later calls, killed and started anew when a call runs past the time limit or
// the process dies.
class ScriptHost final
{
public:
    enum class Outcome { Ok, RuntimeError, LoadError };
    struct Result
    {
        Outcome outcome = Outcome::RuntimeError;
        std::string text; // the return value, or the error message
    };

    ScriptHost() = default;
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    static ScriptHost& forThisThread();
    // $GW_SCRIPT_HOST, else gw-script-host beside the running program, else the build's own.
    static std::filesystem::path executable();

    enum class Language { JScript, VBScript };
    Result call(Language language, const std::string& source, const std::string& function,
                const std::vector<std::string>& args, std::chrono::milliseconds timeout);

private:
    bool start();
    void stop(bool kill);

    pid_t m_pid = -1;
    int m_socket = -1;
};

} // namespace gw::collect
