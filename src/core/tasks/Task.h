#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gw::tasks {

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

// The base of every background task: runs beforeRun, Run and afterRun on a thread of its
// own (a kept one: KeptThreads.h), swallowing what Run throws, then reports its end. Owners
// join() before destroying a task, since a derived task's members must outlive its work (the
// base destructor joins too, as a last resort).
class Task
{
public:
    Task() = default;
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Starts the thread (a task is created suspended). onEnded runs on the task's thread
    // when it has finished.
    void start(std::function<void(Task&)> onEnded = {});
    // Asks the task to stop at its next check.
    void terminate() { m_terminated = true; }
    bool terminated() const { return m_terminated; }
    // Waits until the task's work has finished.
    void join();
    // Suspends the task at this point while it is paused.
    void checkPause();
    void setPaused(bool paused);

    virtual void beforeRun() { }
    virtual void afterRun() { }
    virtual void run() = 0;
    // Called from another thread to abort what the task waits on (a transfer).
    virtual void cancel() { }

    int jobId = -1;
    int slotIndex = -1;
    std::atomic<bool> succeeded { false };
    RunningList* running = nullptr;

private:
    void execute();

    // Outlives the task: its thread signals the end through it after the task may be gone.
    struct Finish
    {
        std::mutex mutex;
        std::condition_variable ended;
        bool finished = false;
        std::thread::id runner;
    };
    std::shared_ptr<Finish> m_finish;
    std::function<void(Task&)> m_onEnded;
    std::atomic<bool> m_terminated { false };
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseWake;
    bool m_paused = false;
};

} // namespace gw::tasks
