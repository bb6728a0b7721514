#include "QueueThread.h"

#include "core/tasks/Dispatcher.h"

#include <exception>

namespace gw::monitor {

QueueThread::QueueThread(tasks::Dispatcher& dispatcher)
    : m_dispatcher(dispatcher)
{
}

QueueThread::~QueueThread()
{
    stopAndJoin();
}

void QueueThread::start(bool once)
{
    if (m_thread.joinable()) {
        if (m_running)
            return;
        m_thread.join();
    }
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, once] { loop(once); });
}

void QueueThread::requestStop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_running)
        interrupt();
}

void QueueThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void QueueThread::stopAndJoin()
{
    m_abandoned = true;
    m_alive.end();
    requestStop();
    // A transfer may begin just after the first abort: keep aborting until the thread is out.
    while (m_running) {
        interrupt();
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(20));
    }
    join();
}

void QueueThread::runNow()
{
    {
        const std::lock_guard lock(m_mutex);
        m_runNow = true;
    }
    m_wake.notify_all();
}

bool QueueThread::sleepFor(std::chrono::milliseconds time)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, time, [this] { return m_stop.load() || m_runNow; });
    m_runNow = false;
    return !m_stop;
}

void QueueThread::post(std::function<void()> event)
{
    m_dispatcher.post([alive = m_alive.watch(), event = std::move(event)] {
        if (!alive.expired())
            event();
    });
}

void QueueThread::loop(bool once)
{
    // The first pass comes at once: a queue started with files waiting starts on them.
    for (bool first = true; !m_stop; first = false) {
        if (!once && !first) {
            if (!m_paused && onWaiting)
                post([handler = onWaiting, wait = delay()] { handler(wait); });
            if (!sleepFor(delay()))
                break;
        }
        if (m_paused && !once)
            continue;
        try {
            runPass(once);
        } catch (const std::exception& e) {
            if (onError)
                post([handler = onError, message = std::string(e.what())] { handler(message); });
        }
        if (once)
            break;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    // Always something, so that a dispatcher waiting for the end wakes up and sees it.
    post(onEnded ? onEnded : std::function<void()>([] {}));
}

} // namespace gw::monitor
