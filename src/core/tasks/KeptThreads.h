#pragma once

#include <functional>

namespace gw::tasks {

// Threads that finished a piece of work and wait a while for the next: a run hands out an
// article after another to its workers, and starting a thread for each one cost a clone, a new
// stack and its first page faults every time. A thread idle for a few seconds ends.
namespace kept_threads {

// Runs work on an idle kept thread, or on a new one. What work throws ends the process, as on a
// thread of its own: callers catch what they expect.
void run(std::function<void()> work);

// Threads started and not yet ended, idle or at work (for tests and benchmarks).
int count();

} // namespace kept_threads

} // namespace gw::tasks
