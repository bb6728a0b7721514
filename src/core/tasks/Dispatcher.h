#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace gw::tasks {

// Delivers calls on the user-interface thread. The GUIs implement it with Qt; the command line
// and the tests use LoopDispatcher.
class Dispatcher
{
public:
    virtual ~Dispatcher() = default;

    // Runs f on the user-interface thread later.
    virtual void post(std::function<void()> f) = 0;
    // Runs f on the user-interface thread and returns when it has run (at once when called
    // there). When giveUp turns true while waiting, returns at once and f never runs: a task
    // being stopped must not wait on a user-interface thread that is waiting for it.
    virtual void postAndWait(std::function<void()> f, std::function<bool()> giveUp = {}) = 0;

protected:
    // postAndWait from another thread: posts f and waits for it, checking giveUp as it waits.
    void postAndWaitFromOtherThread(std::function<void()> f, const std::function<bool()>& giveUp);
};

// A dispatcher whose "user-interface thread" is whoever calls processEvents/runUntil.
class LoopDispatcher final : public Dispatcher
{
public:
    LoopDispatcher()
        : m_owner(std::this_thread::get_id())
    {
    }

    void post(std::function<void()> f) override;
    void postAndWait(std::function<void()> f, std::function<bool()> giveUp = {}) override;

    // Runs what is queued now; returns how many calls ran. A call that throws passes its
    // exception on; the calls after it stay queued.
    int processEvents();
    // Runs queued calls as they come until done() holds (checked after each call) or the
    // timeout passes; true when done() held.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
};

} // namespace gw::tasks
