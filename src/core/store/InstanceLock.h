#pragma once

#include "Instances.h"

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace gw::store {

// Holds a program's instance socket (instanceSocketPath) without a window: whoever connects
// learns the program runs, and is told so. Used by gw monitor, which takes the monitor
// window's name so that only one monitor works on a home.
class InstanceLock final
{
public:
    explicit InstanceLock(std::string_view program);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another copy holds the name (or the socket cannot be made; Error says).
    bool acquire();
    bool held() const { return m_fd >= 0; }
    std::string error;
    // Who holds the name when acquire failed because it is taken.
    InstanceHolder holder = InstanceHolder::None;

private:
    void serve();

    std::string m_program;
    std::string m_path;
    int m_fd = -1;
    int m_wake[2] = { -1, -1 };
    std::thread m_thread;
};

} // namespace gw::store
