#include "Instances.h"

#include "Home.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace gw::store {

namespace {

std::filesystem::path runtimeFolder()
{
    std::filesystem::path folder;
    // An empty XDG_RUNTIME_DIR counts as unset, otherwise the folder would become a relative path.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = std::filesystem::path(runtime) / "gleanwell";
    else
        folder = "/tmp/gleanwell-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

std::filesystem::path instanceSocketPath(std::string_view program)
{
    // One home, one set of instances: a test's home never meets the user's programs.
    char home[17];
    std::snprintf(home, sizeof home, "%016zx", std::hash<std::string> {}(Home::path().string()));
    return runtimeFolder() / (std::string(program) + "-" + home);
}

namespace {

// A connected socket to the program, -1 when nobody listens.
int connectTo(std::string_view program)
{
    const std::string path = instanceSocketPath(program).string();
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool isProgramRunning(std::string_view program)
{
    const int fd = connectTo(program);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

InstanceHolder whoHolds(std::string_view program)
{
    const int fd = connectTo(program);
    if (fd < 0)
        return InstanceHolder::None;
    // A window that is busy may answer late or not at all; only a headless holder says so.
    char answer[16] = {};
    std::size_t got = 0;
    pollfd readable { fd, POLLIN, 0 };
    while (got < kHeadlessAnswer.size() && ::poll(&readable, 1, 1000) > 0) {
        const ssize_t n = ::recv(fd, answer + got, sizeof answer - 1 - got, 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
        if (std::string_view(answer, got).find('\n') != std::string_view::npos)
            break;
    }
    ::close(fd);
    return std::string_view(answer, got).starts_with(kHeadlessAnswer) ? InstanceHolder::Headless
                                                                      : InstanceHolder::Window;
}

} // namespace gw::store
