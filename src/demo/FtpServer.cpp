/*
 * Runs an FTP server as a child process for as long as the object lives. The constructor picks a
 * free loopback port, spawns the server and polls the port until it accepts a connection. Failure
 * does not throw: running() stays false, so callers have to check it. The destructor ends the
 * child.
 */
#include "FtpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace gw::demo {

namespace {

// Binds to port 0, which lets the kernel choose, then reads the chosen number back. The socket is
// closed again so that the server can bind the port itself.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A completed connection is the sign that the server is listening; the probe hangs up at once.
bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

FtpServer::FtpServer(std::filesystem::path root, Command command)
    : m_root(std::move(root))
{
    std::filesystem::create_directories(m_root);
    m_port = freePort();
    std::vector<std::string> args;
    if (command)
        args = command(m_port);
    else
        args = { "/usr/bin/python3", "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(m_port), "-w", "-d",
                 m_root.string(),    "-u", kUser,       "-P", kPassword };
    // These pointers lead into the strings of args, so args must stay alive and unchanged until
    // the spawn is done.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // No PATH search takes place here, so a command's first element must be a path to the
    // executable.
    if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Up to 200 tries with 50 ms pauses, about 10 seconds in all.
    for (int i = 0; i < 200 && m_pid > 0 && !m_ready; ++i) {
        m_ready = accepts(m_port);
        if (!m_ready) {
            // Gone already (no pyftpdlib): no use waiting.
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                // The child has been reaped, so its pid must not be signalled or waited for again
                // by the destructor.
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

FtpServer::~FtpServer()
{
    // Also covers a child that started but never accepted. The wait blocks until it has exited and
    // leaves no zombie.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

} // namespace gw::demo
