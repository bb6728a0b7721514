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

    // Runs f on the user-interface thread later. Nothing in the core waits for a window: a
    // worker posts and goes on.
    virtual void post(std::function<void()> f) = 0;
};

// A dispatcher whose "user-interface thread" is whoever calls processEvents/runUntil.
class LoopDispatcher final : public Dispatcher
{
public:
    LoopDispatcher() = default;

    void post(std::function<void()> f) override;

    // Runs what is queued now; returns how many calls ran. A call that throws passes its
    // exception on; the calls after it stay queued.
    int processEvents();
    // Runs queued calls as they come until done() holds (checked after each call) or the
    // timeout passes; true when done() held.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
};

} // namespace gw::tasks
