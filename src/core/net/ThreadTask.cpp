#include "ThreadTask.h"

#include "Dispatcher.h"

#include <cstdio>
#include <exception>

namespace gw::net {

Task::~Task()
{
    Join();
}

void Task::Start(std::function<void(Task&)> onEnded)
{
    m_onEnded = std::move(onEnded);
    SetPaused(false);
    m_thread = std::thread([this] { Execute(); });
}

void Task::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void Task::SetPaused(bool paused)
{
    {
        const std::lock_guard lock(m_pauseMutex);
        m_paused = paused;
    }
    m_pauseWake.notify_all();
}

void Task::CheckPause()
{
    std::unique_lock lock(m_pauseMutex);
    m_pauseWake.wait(lock, [this] { return !m_paused || m_terminated; });
}

void Task::Execute()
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
    guarded([this] { BeforeRun(); });
    guarded([this] { Run(); });
    guarded([this] { AfterRun(); });
    if (Running) {
        const std::lock_guard lock(Running->mutex);
        for (auto& entry : Running->entries) {
            if (entry.task == this) {
                entry.running = false;
                entry.succeeded = Succeeded;
                break;
            }
        }
    }
    if (m_onEnded)
        guarded([this] { m_onEnded(*this); });
}

void StatusTask::SetStatus(const std::string& text, int jobId, bool flag, int code)
{
    StatusText = text;
    StatusFlag = flag;
    StatusCode = code;
    if (!OnStatus)
        return;
    if (!StatusDispatcher) {
        OnStatus(text, jobId, flag, code, *this);
        return;
    }
    StatusDispatcher->postAndWait([&] { OnStatus(text, jobId, flag, code, *this); }, [this] { return Terminated(); });
}

} // namespace gw::net
