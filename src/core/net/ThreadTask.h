#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gw::net {

class Dispatcher;

// One entry of a pool's running list: a started task until its end has been processed.
struct RunningEntry
{
    const void* task = nullptr;
    bool running = true;
    int slot = -1;
    int jobId = -1;
    bool succeeded = false;
};

struct RunningList
{
    std::mutex mutex;
    std::vector<RunningEntry> entries;
};

// The base of every background task: runs BeforeRun, Run and AfterRun on a thread of its
// own, swallowing what Run throws, then reports its end. The thread is owned; owners Join()
// before destroying a task, since a derived task's members must outlive its thread (the base
// destructor joins too, as a last resort).
class Task
{
public:
    Task() = default;
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Starts the thread (a task is created suspended). onEnded runs on the task's thread
    // when it has finished.
    void Start(std::function<void(Task&)> onEnded = {});
    // Asks the task to stop at its next check.
    void Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }
    // Waits until the thread has finished.
    void Join();
    // Suspends the task at this point while it is paused.
    void CheckPause();
    void SetPaused(bool paused);

    virtual void BeforeRun() { }
    virtual void AfterRun() { }
    virtual void Run() = 0;
    // Called from another thread to abort what the task waits on (a transfer).
    virtual void Cancel() { }

    int JobID = -1;
    int SlotIndex = -1;
    std::atomic<bool> Succeeded { false };
    RunningList* Running = nullptr;

private:
    void Execute();

    std::thread m_thread;
    std::function<void(Task&)> m_onEnded;
    std::atomic<bool> m_terminated { false };
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseWake;
    bool m_paused = false;
};

// A task with a status event delivered on the user-interface thread.
class StatusTask : public Task
{
public:
    using StatusHandler = std::function<void(const std::string& text, int jobId, bool flag, int code, StatusTask&)>;

    // Reports a status; the task waits until the handler has run on the user-interface thread.
    void SetStatus(const std::string& text, int jobId, bool flag = true, int code = 0);
    void SetStatus(const std::string& text) { SetStatus(text, JobID); }

    StatusHandler OnStatus;
    Dispatcher* StatusDispatcher = nullptr;
    std::string StatusText;
    bool StatusFlag = false;
    int StatusCode = 0;
};

} // namespace gw::net
