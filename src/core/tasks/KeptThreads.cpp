#include "KeptThreads.h"

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace gw::tasks::kept_threads {

namespace {

constexpr auto kIdleLife = std::chrono::seconds(5);

class Shelf final
{
public:
    void run(std::function<void()> work)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_work.push_back(std::move(work));
            if (m_work.size() <= m_idle) {
                m_wake.notify_one();
                return;
            }
            ++m_threads;
        }
        // Detached: a thread waiting for work at the process's end holds nothing that must be
        // handed back, and the shelf itself is never destroyed.
        std::thread([this] { serve(); }).detach();
    }

    int count()
    {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_work.empty()) {
                ++m_idle;
                const bool woken = m_wake.wait_for(lock, kIdleLife, [this] { return !m_work.empty(); });
                --m_idle;
                if (!woken) {
                    --m_threads;
                    return;
                }
            }
            auto work = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            work();
            work = nullptr; // what the work captured goes before the thread waits again
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_work;
    std::size_t m_idle = 0; // threads waiting for work
    int m_threads = 0;
};

// One shelf a process: a forked child does not have its parent's threads, so it starts its own
// (the parent's, with a lock perhaps held at the fork, is left alone).
Shelf& shelf()
{
    static Shelf* current = new Shelf;
    static pid_t owner = ::getpid();
    if (owner != ::getpid()) {
        current = new Shelf;
        owner = ::getpid();
    }
    return *current;
}

} // namespace

void run(std::function<void()> work)
{
    shelf().run(std::move(work));
}

int count()
{
    return shelf().count();
}

} // namespace gw::tasks::kept_threads
