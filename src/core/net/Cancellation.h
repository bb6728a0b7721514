#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace gw::net {

class HttpClient;

// Stops the requests of one piece of work from another thread: a window that closes ends its
// background work's transfers at once instead of waiting for a silent server's timeout. A
// CancellationScope ties it to the thread doing the work; every request made there while the
// scope lasts is aborted by cancel(), also one begun after it.
class Cancellation final
{
public:
    void cancel();
    bool cancelled() const { return m_cancelled; }

private:
    friend class CancellationScope;
    friend class HttpClient;
    // A client's request under way on the scope's thread.
    bool enter(HttpClient* client);
    void leave(HttpClient* client);

    std::atomic<bool> m_cancelled { false };
    std::mutex m_mutex;
    std::vector<HttpClient*> m_clients;
};

class CancellationScope final
{
public:
    explicit CancellationScope(std::shared_ptr<Cancellation> cancellation);
    ~CancellationScope();
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

    // The scope's cancellation on this thread, or none.
    static Cancellation* current();

private:
    std::shared_ptr<Cancellation> m_cancellation;
    Cancellation* m_outer;
};

} // namespace gw::net
