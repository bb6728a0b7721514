#include "TaskPool.h"

#include "Dispatcher.h"

#include <algorithm>
#include <cstdio>

namespace gw::tasks {

TaskPool::~TaskPool()
{
    m_alive.end();
    stopAndJoin();
}

void TaskPool::stopAndJoin()
{
    stopping = true;
    for (auto& task : m_slots) {
        if (task) {
            task->terminate();
            task->cancel();
        }
    }
    // Joined before they are destroyed: a task's own parts must outlive its thread.
    for (auto& task : m_slots) {
        if (task)
            task->join();
    }
    for (auto& task : m_finished)
        task->join();
    m_slots.clear();
    m_finished.clear();
}

void TaskPool::addJob(int jobId, std::any data)
{
    const std::lock_guard lock(m_jobMutex);
    m_jobs.emplace_back(jobId, std::move(data));
}

std::size_t TaskPool::pendingJobs()
{
    const std::lock_guard lock(m_jobMutex);
    return m_jobs.size();
}

void TaskPool::startAll()
{
    m_finishingReported = false;
    m_doneReported = false;
    m_started = true;
    if (threadMax > 0)
        launch();
    message("线程已经全部启动！");
}

void TaskPool::stopAll()
{
    stopping = true;
    for (auto& task : m_slots) {
        if (!task)
            continue;
        try {
            task->terminate();
            task->cancel();
        } catch (...) {
            // Stopping goes on for the other slots whatever one task does.
        }
    }
}

void TaskPool::grow(int more)
{
    for (; more > 0 && m_started && !stopping && pendingJobs() > 0; --more) {
        m_slots.emplace_back();
        threadMax = static_cast<int>(m_slots.size());
        startNext(threadMax - 1);
    }
}

int TaskPool::runningCount()
{
    const std::lock_guard lock(m_running.mutex);
    return static_cast<int>(m_running.entries.size());
}

void TaskPool::launch()
{
    const std::size_t pending = pendingJobs();
    if (pending < static_cast<std::size_t>(threadMax))
        threadMax = static_cast<int>(pending);
    m_slots.resize(static_cast<std::size_t>(threadMax));
    for (int slot = 0; slot < threadMax; ++slot)
        startNext(slot);
}

void TaskPool::startNext(int slot)
{
    const std::lock_guard jobLock(m_jobMutex);
    if (m_jobs.empty())
        return;
    auto [jobId, data] = std::move(m_jobs.back());
    auto& task = m_slots.at(static_cast<std::size_t>(slot));
    if (task) { // the slot's previous task has ended
        task->join();
        task.reset();
    }
    task = createTask(slot);
    task->slotIndex = slot;
    task->jobId = jobId;
    task->running = &m_running;
    configureTask(slot, jobId, data);
    m_jobs.pop_back();
    if (m_jobs.empty())
        allHandedOut = true;
    {
        const std::lock_guard runningLock(m_running.mutex);
        m_running.entries.push_back({ task.get(), true, slot, jobId, false });
    }
    task->start([this, alive = m_alive.watch()](Task&) {
        m_dispatcher.post([this, alive] {
            if (!alive.expired())
                taskEnded();
        });
    });
}

void TaskPool::taskEnded()
{
    int freedSlot = -1;
    // What to report, raised once the running list is unlocked: a handler may run a nested event
    // loop (a message box) in which other task ends arrive.
    bool finishing = false;
    bool shutdownStep = false;
    std::string shutdownText;
    {
        const std::lock_guard lock(m_running.mutex);
        auto& entries = m_running.entries;
        auto ended = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return !e.running; });
        if (ended != entries.end()) {
            if (ended->succeeded)
                ++handledCount;
            freedSlot = ended->slot;
            entries.erase(ended);
            if (stopping || allHandedOut) {
                finishing = !m_finishingReported;
                m_finishingReported = true;
                shutdownStep = true;
                if (entries.empty()) {
                    shutdownText = "所有线程已安全终止...";
                } else {
                    char text[64];
                    std::snprintf(text, sizeof text, "还有 %d 个线程在运行", static_cast<int>(entries.size()));
                    shutdownText = text;
                }
            }
            if (auto& task = m_slots.at(static_cast<std::size_t>(freedSlot)))
                m_finished.push_back(std::move(task));
        }
    }
    // Ended tasks are joined here, on this thread, once their threads have returned.
    for (auto& task : m_finished)
        task->join();
    m_finished.clear();
    if (freedSlot < 0)
        return; // an end already processed: events are raised once
    // The slot takes its next job before anyone hears of the end, so an end processed inside a
    // handler never finds the pool idle with jobs still waiting.
    if (!stopping)
        startNext(freedSlot);
    {
        const std::lock_guard lock(m_running.mutex);
        done = m_running.entries.empty();
    }
    if (finishing && onFinishing)
        onFinishing(*this);
    if (shutdownStep) {
        message(shutdownText);
        if (onShutdownStep)
            onShutdownStep();
    }
    if (onOverallStep)
        onOverallStep();
    if (done && !m_doneReported) {
        m_doneReported = true;
        if (stopping && onStopped)
            onStopped(*this);
        else if (!stopping && allHandedOut && onAllDone)
            onAllDone(*this);
    }
}

void TaskPool::message(const std::string& text)
{
    if (onMessage)
        onMessage(text, *this);
}

} // namespace gw::tasks
