/*
 * Runs a rule trial on its own thread and posts progress and result through the dispatcher, where
 * each posted call checks that the owner still lives.
 */
#include "TrialThread.h"

#include "core/collect/run/ArticleWords.h"
#include "core/tasks/Dispatcher.h"
#include "gui/Translations.h"

namespace gw::gwcollect {

TrialThread::TrialThread(tasks::Dispatcher& dispatcher, std::unique_ptr<collect::RuleTrial> trial,
                         collect::ArticleInput article, std::function<void(const std::string&)> onProgress,
                         std::function<void(const collect::TrialResult&)> onResult)
    : m_trial(std::move(trial))
{
    m_thread = std::thread([&dispatcher, trial = m_trial.get(), alive = m_alive.watch(), article = std::move(article),
                            onProgress = std::move(onProgress), onResult = std::move(onResult)] {
        auto result
            = std::make_shared<collect::TrialResult>(trial->run(article, [&](const collect::ArticleProgress& progress) {
                  dispatcher.post([alive, onProgress, words = collect::wordsFor(progress, gui::language())] {
                      if (!alive.expired() && onProgress)
                          onProgress(words);
                  });
              }));
        dispatcher.post([alive, onResult, result] {
            if (!alive.expired() && onResult)
                onResult(*result);
        });
    });
}

TrialThread::~TrialThread()
{
    // The token ends first, so calls already queued do nothing. stop() then cuts the trial short,
    // and join() must finish before m_trial is destroyed, because the thread uses it through a raw
    // pointer.
    m_alive.end();
    m_trial->stop();
    m_thread.join();
}

} // namespace gw::gwcollect
