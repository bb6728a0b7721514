#include "core/net/WorkerThreads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using gw::net::WorkerThreads;

namespace {

TEST(WorkerThreads, ReuseAnIdleThreadAndNeverMakeTasksWaitForEachOther)
{
    // Two tasks that each wait for the other: they must run at once, on two threads.
    std::promise<void> firstIn, secondIn;
    std::promise<std::thread::id> firstThread, secondThread;
    WorkerThreads::run([&] {
        firstIn.set_value();
        secondIn.get_future().wait();
        firstThread.set_value(std::this_thread::get_id());
    });
    WorkerThreads::run([&] {
        secondIn.set_value();
        secondThread.set_value(std::this_thread::get_id());
    });
    const auto a = firstThread.get_future().get();
    const auto b = secondThread.get_future().get();
    EXPECT_NE(a, b);

    // Once they are idle, the next task runs on one of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (WorkerThreads::idleCount() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(WorkerThreads::idleCount(), 2);
    std::promise<std::thread::id> third;
    WorkerThreads::run([&] { third.set_value(std::this_thread::get_id()); });
    const auto c = third.get_future().get();
    EXPECT_TRUE(c == a || c == b);

    // A forked child has none of its parent's threads, and still runs work.
    const pid_t child = ::fork();
    if (child == 0) {
        if (WorkerThreads::idleCount() != 0)
            ::_exit(1);
        std::promise<void> ran;
        WorkerThreads::run([&] { ran.set_value(); });
        ::_exit(ran.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready ? 0 : 2);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
