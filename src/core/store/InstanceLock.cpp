#include "InstanceLock.h"

#include "Instances.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw::store {

InstanceLock::InstanceLock(std::string_view program)
    : m_program(program)
{
}

InstanceLock::~InstanceLock()
{
    if (m_wake[1] >= 0) {
        const char stop = 'x';
        [[maybe_unused]] const auto written = ::write(m_wake[1], &stop, 1);
    }
    // The thread polls m_fd and the pipe, so both must stay open until it has ended.
    if (m_thread.joinable())
        m_thread.join();
    // m_path is set even by a failed acquire, when the socket may belong to another copy. Only the
    // holder may remove it.
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    for (int fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool InstanceLock::acquire()
{
    if (held())
        return true;
    m_path = instanceSocketPath(m_program).string();
    sockaddr_un address {};
    if (m_path.size() >= sizeof address.sun_path) {
        error = "the instance socket path is too long: " + m_path;
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return false;
    }
    const auto bound = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
    bool ok = bound();
    int failure = ok ? 0 : errno;
    if (!ok && failure == EADDRINUSE && !isProgramRunning(m_program)) {
        // Nobody answers: a socket left by a copy that crashed is in the way.
        ::unlink(m_path.c_str());
        ok = bound();
        failure = ok ? 0 : errno;
    }
    if (ok && ::listen(fd, 8) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        if (failure == EADDRINUSE) {
            holder = whoHolds(m_program);
            error = m_program + " is already running for this home"
                + (holder == InstanceHolder::Headless ? " (without a window)" : " (with its window)");
        } else {
            error = "cannot listen on " + m_path + ": " + std::strerror(failure);
        }
        ::close(fd);
        return false;
    }
    if (::pipe2(m_wake, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(fd);
        ::unlink(m_path.c_str());
        return false;
    }
    m_fd = fd;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void InstanceLock::serve()
{
    for (;;) {
        pollfd watched[2] = { { m_fd, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Stopping comes before answering, so waiting peers cannot delay the destructor.
        if (watched[1].revents)
            return;
        // The peer does not block, so a slow client cannot hold up this thread, and MSG_NOSIGNAL
        // keeps one that has hung up from raising SIGPIPE.
        const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            continue;
        // A second start's arguments are not for us: answer who holds the name and hang up.
        [[maybe_unused]] const auto written
            = ::send(peer, kHeadlessAnswer.data(), kHeadlessAnswer.size(), MSG_NOSIGNAL);
        ::close(peer);
    }
}

} // namespace gw::store
