#include "Task.h"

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
    m_thread = std::thread([this] { execute(); });
}

void Task::join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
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
