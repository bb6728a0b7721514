#include "ScriptHost.h"

#include "core/collect/scripts/ScriptProtocol.h"
#include "core/store/ProgramFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace gw::collect {

namespace {

// Waits until the socket has something to read or the deadline passes.
bool waitReadable(int fd, std::chrono::steady_clock::time_point deadline)
{
    while (true) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p { fd, POLLIN, 0 };
        // Poll takes an int, so long waits go in slices of at most a minute: 150 s left becomes
        // 60, 60 and 30. After an interrupted poll the loop works out the time left anew.
        const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000 * 60)));
        if (rc > 0)
            return true;
        if (rc < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

ScriptHost::~ScriptHost()
{
    stop(false);
}

ScriptHost& ScriptHost::forThisThread()
{
    thread_local ScriptHost host;
    return host;
}

std::filesystem::path ScriptHost::executable()
{
    if (const char* path = std::getenv("GW_SCRIPT_HOST"); path && *path)
        return path;
    if (const auto folder = store::programFolder(); !folder.empty()) {
        std::error_code ec;
        const auto beside = folder / "gw-script-host";
        if (std::filesystem::exists(beside, ec))
            return beside;
    }
    return GW_SCRIPT_HOST_BUILD_PATH;
}

bool ScriptHost::start()
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pair is close-on-exec, but the duplicates on standard input and output are not, so the
    // host keeps just these two. Hosts started by other threads do not inherit this socket and
    // cannot hold it open.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const std::string path = executable().string();
    char* argv[] = { const_cast<char*>(path.c_str()), nullptr };
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    // Once the parent also closes its copy of the host's end, the death of the host shows up as
    // end of input on fds[0].
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return false;
    }
    m_pid = pid;
    m_socket = fds[0];
    return true;
}

void ScriptHost::stop(bool kill)
{
    if (m_socket >= 0)
        ::close(m_socket); // the host reads end of input and leaves
    if (m_pid > 0) {
        if (kill)
            ::kill(m_pid, SIGKILL);
        // Reaps the child so that no zombie remains. The socket has to be closed before this wait,
        // since an idle host is itself waiting for input and would not exit.
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    }
    m_socket = -1;
    m_pid = -1;
}

ScriptHost::Result ScriptHost::call(Language language, const std::string& source, const std::string& function,
                                    const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    // The clock starts before the host is launched, so start-up and sending use up part of the
    // time limit.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> request { language == Language::VBScript ? "vbscript" : "jscript",
                                       std::to_string(timeout.count()), source, function };
    request.insert(request.end(), args.begin(), args.end());
    // A host that died since the last call is replaced once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_pid < 0 && !start())
            return { Outcome::RuntimeError, "cannot start the script host " + executable().string() };
        if (ScriptProtocol::writeAll(m_socket, ScriptProtocol::encode(request)))
            break;
        stop(true);
        if (attempt == 1)
            return { Outcome::RuntimeError, "the script host is not answering" };
    }
    if (!waitReadable(m_socket, deadline)) {
        stop(true);
        return { Outcome::RuntimeError, "the script ran longer than " + std::to_string(timeout.count() / 1000) + " s" };
    }
    std::vector<std::string> response;
    // A hang-up also counts as readable, so a host that died while running the script is noticed
    // here.
    if (!ScriptProtocol::read(m_socket, response) || response.size() != 2) {
        stop(true);
        return { Outcome::RuntimeError, "the script host stopped" };
    }
    if (response[0] == "ok")
        return { Outcome::Ok, response[1] };
    if (response[0] == "load")
        return { Outcome::LoadError, response[1] };
    return { Outcome::RuntimeError, response[1] };
}

} // namespace gw::collect
