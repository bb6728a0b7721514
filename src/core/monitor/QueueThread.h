#pragma once

#include "core/tasks/AliveToken.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gw::tasks {
class Dispatcher;
}

namespace gw::monitor {

// The owned thread of one of the monitor's queues: waits its delay, makes a pass, again, until
// asked to stop. A stop request returns at once and aborts what the pass waits on; the thread
// ends soon after. Events reach the dispatcher's thread and are dropped once the queue is gone.
class QueueThread
{
public:
    explicit QueueThread(tasks::Dispatcher& dispatcher);
    virtual ~QueueThread();
    QueueThread(const QueueThread&) = delete;
    QueueThread& operator=(const QueueThread&) = delete;

    // once: one pass at once, without waiting, then the thread ends.
    void start(bool once = false);
    void requestStop();
    bool running() const { return m_running; }
    void join();

    // Takes effect at the next wait.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay.count(); }
    std::chrono::milliseconds delay() const { return std::chrono::milliseconds(m_delay.load()); }
    // A paused queue makes no pass; a pass under way goes on.
    void setPaused(bool paused) { m_paused = paused; }
    // Ends the wait at once: the next pass starts now (a queue just started by the user).
    void runNow();
    bool paused() const { return m_paused; }

    // A pass failed as a whole (the database went away, ...); the next one is tried later.
    std::function<void(const std::string& message)> onError;
    std::function<void()> onEnded;
    // The queue waits this long before its next pass (not while paused).
    std::function<void(std::chrono::milliseconds wait)> onWaiting;

protected:
    virtual void runPass(bool once) = 0;
    // Called from another thread after a stop request: abort the transfer the pass waits on.
    virtual void interrupt() { }
    // Derived destructors call this first, so no pass runs on a half-destroyed object.
    void stopAndJoin();

    bool stopRequested() const { return m_stop; }
    // The queue is being destroyed: nobody will dispatch events any more while it waits.
    bool abandoned() const { return m_abandoned; }
    // Held while the queue exists; handlers that outlive a pass check it before they run.
    tasks::AliveToken::Watch aliveToken() const { return m_alive.watch(); }
    // Waits up to the time, or less when runNow() came; false when a stop was requested.
    bool sleepFor(std::chrono::milliseconds time);
    void post(std::function<void()> event);

    tasks::Dispatcher& m_dispatcher;

private:
    void loop(bool once);

    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_abandoned { false };
    std::atomic<bool> m_running { false };
    std::atomic<bool> m_paused { false };
    bool m_runNow = false; // under m_mutex
    std::atomic<std::int64_t> m_delay { 600000 };
    std::mutex m_mutex;
    std::condition_variable m_wake;
    tasks::AliveToken m_alive;
};

} // namespace gw::monitor
