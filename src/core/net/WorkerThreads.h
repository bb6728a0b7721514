#pragma once

#include <functional>

namespace gw::net {

// Threads for tasks: a task's work runs on an idle thread of an earlier task when there is one,
// on a new thread otherwise, so every task still runs at once and on its own thread, but a run
// of a thousand articles does not create and tear down a thousand threads (their stacks, their
// malloc arenas, their TLB shootdowns). A thread idle for a while ends by itself. A forked
// child starts with none.
class WorkerThreads final
{
public:
    static void run(std::function<void()> work);
    // Threads waiting for work now (for tests).
    static int idleCount();
};

} // namespace gw::net
