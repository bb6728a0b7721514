#include "core/tasks/TaskPool.h"
#include "core/tasks/Dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace gw::tasks;

namespace {

// What the test pool's tasks do.
enum class Behaviour { Finish, WaitForStop, Throw };

class RecordingTask final : public Task
{
public:
    RecordingTask(Behaviour behaviour, std::vector<int>& order, std::mutex& mutex)
        : m_behaviour(behaviour)
        , m_order(order)
        , m_mutex(mutex)
    {
    }

    void run() override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_order.push_back(jobId);
            if (threads)
                threads->insert(::gettid()); // thread ids are reused, kernel ones not soon
        }
        if (onStatus)
            onStatus();
        if (m_behaviour == Behaviour::Throw)
            throw std::runtime_error("task failed");
        while (m_behaviour == Behaviour::WaitForStop && !terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        succeeded = m_behaviour == Behaviour::Finish;
    }

    std::function<void()> onStatus;
    std::set<pid_t>* threads = nullptr; // under the order's mutex

private:
    Behaviour m_behaviour;
    std::vector<int>& m_order;
    std::mutex& m_mutex;
};

class TestPool final : public TaskPool
{
public:
    TestPool(Dispatcher& dispatcher, Behaviour behaviour)
        : TaskPool(dispatcher)
        , m_behaviour(behaviour)
    {
        onMessage = [this](const std::string& text, TaskPool&) { messages.push_back(text); };
        onAllDone = [this](TaskPool&) { ++allDone; };
        onStopped = [this](TaskPool&) { ++stopped; };
        onFinishing = [this](TaskPool&) { ++finishing; };
    }

    ~TestPool() override { stopAndJoin(); } // its tasks report into its members

    std::vector<int> order;
    std::mutex orderMutex;
    std::vector<std::string> messages;
    std::vector<std::thread::id> statusThreads;
    std::set<pid_t> threads; // the threads the tasks ran on
    int allDone = 0;
    int stopped = 0;
    int finishing = 0;

protected:
    std::unique_ptr<Task> createTask(int) override
    {
        auto task = std::make_unique<RecordingTask>(m_behaviour, order, orderMutex);
        task->threads = &threads;
        // Reported as the article tasks report: posted to the dispatcher, not waited for.
        task->onStatus = [this] {
            dispatcher().post([this, alive = m_alive.watch()] {
                if (!alive.expired())
                    statusThreads.push_back(std::this_thread::get_id());
            });
        };
        return task;
    }
    void configureTask(int, int, const std::any&) override { }

private:
    Behaviour m_behaviour;
    AliveToken m_alive;
};

constexpr auto kWait = std::chrono::seconds(10);

TEST(ThreadPool, RunsEveryJobNewestFirstOnAtMostThreadMaxThreads)
{
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::Finish);
    pool.threadMax = 5;
    for (int job = 1; job <= 3; ++job)
        pool.addJob(job);
    pool.startAll();
    EXPECT_EQ(pool.threadMax, 3);
    ASSERT_TRUE(ui.runUntil([&] { return pool.allDone > 0; }, kWait));
    EXPECT_EQ(pool.allDone, 1);
    EXPECT_EQ(pool.finishing, 1);
    EXPECT_EQ(pool.handledCount, 3);
    EXPECT_EQ(pool.messages.front(), "线程已经全部启动！");
    EXPECT_EQ(pool.messages.back(), "所有线程已安全终止...");
    // Status reports arrive on the user-interface thread.
    ASSERT_EQ(pool.statusThreads.size(), 3u);
    for (const auto id : pool.statusThreads)
        EXPECT_EQ(id, std::this_thread::get_id());

    LoopDispatcher ui2;
    TestPool serial(ui2, Behaviour::Finish);
    serial.threadMax = 1;
    for (int job = 1; job <= 4; ++job)
        serial.addJob(job);
    serial.startAll();
    ASSERT_TRUE(ui2.runUntil([&] { return serial.allDone > 0; }, kWait));
    EXPECT_EQ(serial.order, (std::vector<int> { 4, 3, 2, 1 }));
}

// A run hands out thousands of short tasks: they go to threads kept from the ones before, not
// to a new thread each.
TEST(ThreadPool, TasksRunOnKeptThreads)
{
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::Finish);
    pool.threadMax = 3;
    for (int job = 1; job <= 60; ++job)
        pool.addJob(job);
    pool.startAll();
    ASSERT_TRUE(ui.runUntil([&] { return pool.allDone > 0; }, kWait));
    EXPECT_EQ(pool.handledCount, 60);
    const std::lock_guard lock(pool.orderMutex);
    // A thread that just ended its task may not be waiting yet when the next one is handed out.
    EXPECT_LE(pool.threads.size(), 12u);
    EXPECT_GE(pool.threads.size(), 1u);
}

TEST(ThreadPool, OneJobMakesOneSlot)
{
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::Finish);
    pool.threadMax = 4;
    pool.addJob(7);
    pool.startAll();
    EXPECT_EQ(pool.threadMax, 1);
    ASSERT_TRUE(ui.runUntil([&] { return pool.done; }, kWait));
    EXPECT_EQ(pool.allDone, 1);
}

TEST(ThreadPool, StopAllCountsDownTheRunningTasks)
{
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::WaitForStop);
    pool.threadMax = 2;
    for (int job = 1; job <= 5; ++job)
        pool.addJob(job);
    pool.startAll();
    ASSERT_TRUE(ui.runUntil([&] { return pool.statusThreads.size() == 2; }, kWait));
    pool.stopAll();
    ASSERT_TRUE(ui.runUntil([&] { return pool.stopped > 0; }, kWait));
    const std::vector<std::string> tail(pool.messages.end() - 2, pool.messages.end());
    EXPECT_EQ(tail, (std::vector<std::string> { "还有 1 个线程在运行", "所有线程已安全终止..." }));
    EXPECT_EQ(pool.allDone, 0);
    EXPECT_EQ(pool.order.size(), 2u); // nothing more was started after the stop
    EXPECT_EQ(pool.pendingJobs(), 3u);
}

TEST(ThreadPool, AFailingTaskStillReportsItsEnd)
{
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::Throw);
    pool.threadMax = 2;
    pool.addJob(1);
    pool.addJob(2);
    pool.startAll();
    ASSERT_TRUE(ui.runUntil([&] { return pool.allDone > 0; }, kWait));
    EXPECT_EQ(pool.handledCount, 0);
}

TEST(ThreadPool, DestroyingARunningPoolStopsAndJoinsItsTasks)
{
    LoopDispatcher ui;
    auto pool = std::make_unique<TestPool>(ui, Behaviour::WaitForStop);
    pool->threadMax = 3;
    for (int job = 1; job <= 3; ++job)
        pool->addJob(job);
    pool->startAll();
    // The tasks are blocked reporting their status to a user-interface thread that is busy here.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pool.reset();
    // Queued reports (given up) and end notices find no pool and do nothing.
    EXPECT_EQ(ui.processEvents(), 6);
    EXPECT_EQ(ui.processEvents(), 0);
}

TEST(ThreadPool, HandlersMayRunANestedEventLoop)
{
    // A handler that shows a modal box keeps dispatching; the pool's own ends arrive inside it.
    LoopDispatcher ui;
    TestPool pool(ui, Behaviour::Finish);
    pool.threadMax = 2;
    for (int job = 1; job <= 4; ++job)
        pool.addJob(job);
    int nested = 0;
    pool.onOverallStep = [&] {
        if (nested++ == 0)
            ui.runUntil([&] { return pool.allDone > 0; }, kWait);
    };
    pool.startAll();
    ASSERT_TRUE(ui.runUntil([&] { return pool.allDone > 0; }, kWait));
    EXPECT_EQ(pool.handledCount, 4);
}

TEST(LoopDispatcher, ACallThatThrowsLosesNoOtherCallAndReleasesItsWaiter)
{
    LoopDispatcher ui;
    std::vector<int> ran;
    ui.post([&] { ran.push_back(1); });
    ui.post([] { throw std::runtime_error("handler failed"); });
    ui.post([&] { ran.push_back(3); });
    EXPECT_THROW(ui.processEvents(), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int> { 1 });
    EXPECT_EQ(ui.processEvents(), 1);
    EXPECT_EQ(ran, (std::vector<int> { 1, 3 }));
}

} // namespace
