#pragma once

#include <memory>

namespace gw::tasks {

// Tells calls posted for later whether their owner is still there. The owner keeps a token as a
// member and ends it first thing in its destructor; a posted call keeps a Watch and does nothing
// once the token has ended. Posted calls run on the owner's thread (the dispatcher's), so a call
// that finds the token alive runs before the owner goes. watch() may be called from any thread.
class AliveToken final
{
public:
    using Watch = std::weak_ptr<const bool>;

    AliveToken() = default;
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;

    Watch watch() const { return m_watch; }
    void end() { m_alive.reset(); }

private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    // Copied by other threads while the owner may end the token: only ever read.
    const Watch m_watch = m_alive;
};

} // namespace gw::tasks
