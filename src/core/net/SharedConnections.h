#pragma once

#include <curl/curl.h>

#include <sys/types.h>

#include <mutex>

namespace gw::net {

// Tasks end after a request or two, but a collection asks the same few hosts for page after
// page; sharing the open connections spares both ends a connect and a close each time.
class SharedConnections final
{
public:
    // Lets a handle use the share of this process (a forked child gets one of its own, never its
    // parent's sockets), and lets it go again. Both happen under the lock closeIdle takes, so the
    // share is never freed between handing it out and attaching it.
    static void attach(CURL* easy);
    static void detach(CURL* easy);
    // Closes the idle connections; refused while a handle is attached.
    static void closeIdle();

private:
    SharedConnections();
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user);
    static void unlock(CURL*, curl_lock_data data, void* user);

    // Never freed at exit: a handle may still be using it while the process ends.
    static inline std::mutex s_mutex;
    static inline SharedConnections* s_shared = nullptr;

    pid_t m_pid;
    CURLSH* m_share;
    std::mutex m_locks[CURL_LOCK_DATA_LAST];
};

} // namespace gw::net
