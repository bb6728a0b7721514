#include "Task.h"

#include "KeptThreads.h"

#include <cstdio>
#include <exception>

namespace gw::tasks {

Task::~Task()
{
    join();
}

void Task::start(std::function<void(Task&)> onEnded)
{
    m_onEnded = std::move(onEnded);
    setPaused(false);
    m_finish = std::make_shared<Finish>();
    kept_threads::run([this, finish = m_finish] {
        {
            const std::lock_guard lock(finish->mutex);
            finish->runner = std::this_thread::get_id();
        }
        execute();
        // The task may be destroyed from here on.
        {
            const std::lock_guard lock(finish->mutex);
            finish->finished = true;
        }
        finish->ended.notify_all();
    });
}

void Task::join()
{
    if (!m_finish)
        return;
    std::unique_lock lock(m_finish->mutex);
    if (m_finish->runner == std::this_thread::get_id())
        return; // its own end handler
    m_finish->ended.wait(lock, [this] { return m_finish->finished; });
}

void Task::setPaused(bool paused)
{
    {
        const std::lock_guard lock(m_pauseMutex);
        m_paused = paused;
    }
    m_pauseWake.notify_all();
}

void Task::checkPause()
{
    std::unique_lock lock(m_pauseMutex);
    m_pauseWake.wait(lock, [this] { return !m_paused || m_terminated; });
}

void Task::execute()
{
    // A task reports failure through its status and Succeeded; nothing leaves its thread, and
    // the end is always reported, or its pool would wait for it for ever.
    const auto guarded = [](const auto& step) {
        try {
            step();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "gleanwell: a task ended by an error: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "gleanwell: a task ended by an unknown error\n");
        }
    };
    guarded([this] { beforeRun(); });
    guarded([this] { run(); });
    guarded([this] { afterRun(); });
    if (running) {
        const std::lock_guard lock(running->mutex);
        for (auto& entry : running->entries) {
            if (entry.task == this) {
                entry.running = false;
                entry.succeeded = succeeded;
                break;
            }
        }
    }
    if (m_onEnded)
        guarded([this] { m_onEnded(*this); });
}

} // namespace gw::tasks
