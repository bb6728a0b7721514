#include "WorkerThreads.h"

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace gw::net {

namespace {

constexpr auto kIdleLifetime = std::chrono::seconds(30);

// One waiting thread's mailbox.
struct Idle
{
    std::function<void()> work;
    bool taken = false;
    std::condition_variable wake;
};

struct Pool
{
    std::mutex mutex;
    std::deque<std::shared_ptr<Idle>> idle; // most recently idle last
    pid_t pid = ::getpid();
};

// Never destroyed: threads still idle at exit wait on it until the process ends.
Pool& pool()
{
    static Pool* const instance = new Pool;
    return *instance;
}

void forgetAfterFork(Pool& p)
{
    if (p.pid == ::getpid())
        return;
    p.idle.clear(); // their threads are the parent's
    p.pid = ::getpid();
}

void workerLoop(std::function<void()> first)
{
    std::function<void()> work = std::move(first);
    Pool& p = pool();
    for (;;) {
        work();
        work = nullptr;
        auto mailbox = std::make_shared<Idle>();
        std::unique_lock lock(p.mutex);
        if (p.pid != ::getpid())
            return;
        p.idle.push_back(mailbox);
        const bool got = mailbox->wake.wait_for(lock, kIdleLifetime, [&] { return mailbox->taken; });
        if (!got) {
            // Nobody came: leave, unless a start took this mailbox in the meantime.
            for (auto it = p.idle.begin(); it != p.idle.end(); ++it) {
                if (*it == mailbox) {
                    p.idle.erase(it);
                    return;
                }
            }
        }
        work = std::move(mailbox->work);
    }
}

} // namespace

void WorkerThreads::run(std::function<void()> work)
{
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        forgetAfterFork(p);
        if (!p.idle.empty()) {
            // The most recently idle thread: its stack and caches are warm.
            const auto mailbox = p.idle.back();
            p.idle.pop_back();
            mailbox->work = std::move(work);
            mailbox->taken = true;
            mailbox->wake.notify_one();
            return;
        }
    }
    std::thread(workerLoop, std::move(work)).detach();
}

int WorkerThreads::idleCount()
{
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    forgetAfterFork(p);
    return static_cast<int>(p.idle.size());
}

} // namespace gw::net
