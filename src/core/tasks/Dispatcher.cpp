#include "Dispatcher.h"

#include <memory>

namespace gw::tasks {

void LoopDispatcher::post(std::function<void()> f)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(f));
    }
    m_wake.notify_all();
}

void Dispatcher::postAndWaitFromOtherThread(std::function<void()> f, const std::function<bool()>& giveUp)
{
    // Not a blocking call: a task being stopped must be able to give up waiting on a
    // user-interface thread that is waiting for it.
    struct Call
    {
        std::mutex mutex;
        std::condition_variable finished;
        std::function<void()> f;
        bool done = false;
        bool abandoned = false;
    };
    auto call = std::make_shared<Call>();
    call->f = std::move(f);
    post([call] {
        std::unique_lock lock(call->mutex);
        if (call->abandoned)
            return;
        // The waiter is released whatever f does; what f throws belongs to this thread.
        struct Release
        {
            Call& call;
            ~Release()
            {
                call.done = true;
                call.finished.notify_all();
            }
        } release { *call };
        call->f();
    });
    std::unique_lock lock(call->mutex);
    while (!call->done) {
        if (call->finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return call->done; }))
            break;
        if (giveUp && giveUp()) {
            call->abandoned = true;
            return;
        }
    }
}

void LoopDispatcher::postAndWait(std::function<void()> f, std::function<bool()> giveUp)
{
    if (std::this_thread::get_id() == m_owner)
        f();
    else
        postAndWaitFromOtherThread(std::move(f), giveUp);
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
