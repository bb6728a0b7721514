#include "Cancellation.h"

#include "HttpClient.h"

#include <algorithm>

namespace gw::net {

namespace {

thread_local Cancellation* t_current = nullptr;

} // namespace

void Cancellation::cancel()
{
    const std::lock_guard lock(m_mutex);
    m_cancelled = true;
    for (HttpClient* client : m_clients)
        client->abort();
}

bool Cancellation::enter(HttpClient* client)
{
    const std::lock_guard lock(m_mutex);
    if (m_cancelled)
        return false;
    m_clients.push_back(client);
    return true;
}

void Cancellation::leave(HttpClient* client)
{
    const std::lock_guard lock(m_mutex);
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), client), m_clients.end());
}

CancellationScope::CancellationScope(std::shared_ptr<Cancellation> cancellation)
    : m_cancellation(std::move(cancellation))
    , m_outer(t_current)
{
    t_current = m_cancellation.get();
}

CancellationScope::~CancellationScope()
{
    t_current = m_outer;
}

Cancellation* CancellationScope::current()
{
    return t_current;
}

} // namespace gw::net
