#pragma once

#include "AliveToken.h"
#include "Task.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace gw::tasks {

class Dispatcher;

// Runs queued jobs on at most threadMax task threads, newest job first, reusing a slot as
// soon as its task ends. Task ends, events and restarts happen on the dispatcher's
// (user-interface) thread. The pool owns its tasks: destroying it stops and joins them.
class TaskPool
{
public:
    explicit TaskPool(Dispatcher& dispatcher)
        : m_dispatcher(dispatcher)
    {
    }
    virtual ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    void addJob(int jobId, std::any data = {});
    void startAll();
    void stopAll();
    // Gives a started pool up to more further slots while it has jobs waiting (threads freed
    // by another pool of the same run).
    void grow(int more);
    // Tasks started and not yet ended.
    int runningCount();

    int threadMax = 1;
    bool allHandedOut = false;
    bool stopping = false;
    bool done = false;
    int handledCount = 0;

    std::function<void(const std::string& text, TaskPool&)> onMessage;
    std::function<void(TaskPool&)> onFinishing;
    std::function<void(TaskPool&)> onAllDone;
    std::function<void(TaskPool&)> onStopped;
    // Stepped once per task end (overall) and once per end after a stop or the last hand-out.
    std::function<void()> onOverallStep;
    std::function<void()> onShutdownStep;

    std::size_t pendingJobs();
    Dispatcher& dispatcher() { return m_dispatcher; }

protected:
    // Creates the task for a slot (an instance of the pool's task class).
    virtual std::unique_ptr<Task> createTask(int slot) = 0;
    // Gives the new task in a slot its job's inputs.
    virtual void configureTask(int slot, int jobId, const std::any& data) = 0;

    Task* slotTask(int slot) { return m_slots.at(static_cast<std::size_t>(slot)).get(); }
    // Stops every task and waits for it: a pool whose tasks use its own members calls this in
    // its destructor, before they go.
    void stopAndJoin();

private:
    void launch();
    void startNext(int slot);
    void taskEnded();
    void message(const std::string& text);

    Dispatcher& m_dispatcher;
    std::mutex m_jobMutex;
    std::vector<std::pair<int, std::any>> m_jobs;
    std::vector<std::unique_ptr<Task>> m_slots;
    RunningList m_running;
    bool m_started = false;
    bool m_finishingReported = false;
    bool m_doneReported = false;
    // Tasks that ended and wait to be joined and freed on this thread.
    std::vector<std::unique_ptr<Task>> m_finished;
    // End notices still queued on the dispatcher when the pool goes away must not reach it.
    AliveToken m_alive;
};

} // namespace gw::tasks
