#include "Dispatcher.h"

namespace gw::tasks {

void LoopDispatcher::post(std::function<void()> f)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(f));
    }
    m_wake.notify_all();
}

int LoopDispatcher::processEvents()
{
    std::deque<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
    }
    int ran = 0;
    for (auto it = batch.begin(); it != batch.end(); ++it) {
        try {
            (*it)();
            ++ran;
        } catch (...) {
            // The calls after the one that threw stay queued, in order, for the next round.
            const std::lock_guard lock(m_mutex);
            m_queue.insert(m_queue.begin(), std::make_move_iterator(it + 1), std::make_move_iterator(batch.end()));
            throw;
        }
    }
    return ran;
}

bool LoopDispatcher::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        std::function<void()> next;
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait_until(lock, deadline, [&] { return !m_queue.empty(); }))
                return done();
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        next();
    }
    return true;
}

} // namespace gw::tasks
