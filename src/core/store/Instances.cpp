#include "Instances.h"

#include "Home.h"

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
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = std::filesystem::path(runtime) / "gleanwell";
    else
        folder = "/tmp/gleanwell-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

std::filesystem::path InstanceSocketPath(std::string_view program)
{
    // One home, one set of instances: a test's home never meets the user's programs.
    char home[17];
    std::snprintf(home, sizeof home, "%016zx", std::hash<std::string> {}(Home::path().string()));
    return runtimeFolder() / (std::string(program) + "-" + home);
}

bool IsProgramRunning(std::string_view program)
{
    const std::string path = InstanceSocketPath(program).string();
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answered;
}

} // namespace gw::store
