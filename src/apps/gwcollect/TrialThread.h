#pragma once

#include "core/collect/run/RuleTrial.h"
#include "core/tasks/AliveToken.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace gw::tasks {
class Dispatcher;
}

namespace gw::gwcollect {

// A rule trial on a thread of its own, its progress words and its result delivered on the
// window's thread while the owner lives. Destroying it stops the trial and waits for its thread.
class TrialThread final
{
public:
    TrialThread(tasks::Dispatcher& dispatcher, std::unique_ptr<collect::RuleTrial> trial, collect::ArticleInput article,
                std::function<void(const std::string& words)> onProgress,
                std::function<void(const collect::TrialResult& result)> onResult);
    ~TrialThread();
    TrialThread(const TrialThread&) = delete;
    TrialThread& operator=(const TrialThread&) = delete;

private:
    std::unique_ptr<collect::RuleTrial> m_trial;
    tasks::AliveToken m_alive;
    std::thread m_thread;
};

} // namespace gw::gwcollect
