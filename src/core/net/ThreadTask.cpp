#include "ThreadTask.h"

#include "Dispatcher.h"

namespace gw::net {

TThreadTask::~TThreadTask()
{
    Join();
}

void TThreadTask::Start(std::function<void(TThreadTask&)> onEnded)
{
    m_onEnded = std::move(onEnded);
    SetPaused(false);
    m_thread = std::thread([this] { Execute(); });
}

void TThreadTask::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void TThreadTask::SetPaused(bool paused)
{
    {
        const std::lock_guard lock(m_pauseMutex);
        m_paused = paused;
    }
    m_pauseWake.notify_all();
}

void TThreadTask::CheckPause()
{
    std::unique_lock lock(m_pauseMutex);
    m_pauseWake.wait(lock, [this] { return !m_paused || m_terminated; });
}

void TThreadTask::Execute()
{
    BeforeRun();
    try {
        Run();
    } catch (...) {
        // A task reports failure through its status and Succeeded; nothing crosses the thread.
    }
    AfterRun();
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
        m_onEnded(*this);
}

void TAdvThreadTask::SetStatus(const std::string& text, int jobId, bool flag, int code)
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
