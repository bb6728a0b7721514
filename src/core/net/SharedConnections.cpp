#include "SharedConnections.h"

#include "CurlGlobal.h"

#include <unistd.h>

namespace gw::net {

void SharedConnections::attach(CURL* easy)
{
    const std::lock_guard lock(s_mutex);
    // After a fork the pid differs. The inherited object is left alone, since cleaning it up would
    // touch the parent's connections.
    if (!s_shared || s_shared->m_pid != ::getpid())
        s_shared = new SharedConnections;
    if (s_shared->m_share)
        curl_easy_setopt(easy, CURLOPT_SHARE, s_shared->m_share);
}

void SharedConnections::detach(CURL* easy)
{
    const std::lock_guard lock(s_mutex);
    curl_easy_setopt(easy, CURLOPT_SHARE, nullptr);
}

void SharedConnections::closeIdle()
{
    const std::lock_guard lock(s_mutex);
    if (!s_shared || s_shared->m_pid != ::getpid())
        return;
    // libcurl refuses the cleanup while a handle still uses the share, and the object with its
    // locks must then stay.
    if (curl_share_cleanup(s_shared->m_share) == CURLSHE_OK) {
        delete s_shared;
        s_shared = nullptr;
    }
}

SharedConnections::SharedConnections()
    : m_pid(::getpid())
    , m_share((ensureCurlGlobalInit(), curl_share_init()))
{
    if (!m_share)
        return;
    curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, &SharedConnections::lock);
    curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, &SharedConnections::unlock);
    curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
}

void SharedConnections::lock(CURL*, curl_lock_data data, curl_lock_access, void* user)
{
    static_cast<SharedConnections*>(user)->m_locks[data].lock();
}

void SharedConnections::unlock(CURL*, curl_lock_data data, void* user)
{
    static_cast<SharedConnections*>(user)->m_locks[data].unlock();
}

} // namespace gw::net
