#include "SiteWatch.h"

#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/CollectionRun.h"
#include "core/store/Database.h"
#include "core/tasks/Dispatcher.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace gw::monitor {

namespace {

// The end of one site's run, told by the dispatcher's thread to the watch's.
struct RunEnd
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

// A handler that stays quiet once the watch is gone: the run it is bound to may end later.
template <typename... Args>
std::function<void(Args...)> whileAlive(tasks::AliveToken::Watch alive, std::function<void(Args...)> handler)
{
    if (!handler)
        return {};
    return [alive = std::move(alive), handler = std::move(handler)](Args... args) {
        if (!alive.expired())
            handler(args...);
    };
}

} // namespace

SiteWatch::SiteWatch(tasks::Dispatcher& dispatcher, std::vector<int> ruleIds, WatchEvents events)
    : QueueThread(dispatcher)
    , m_ruleIds(std::move(ruleIds))
    , m_events(std::move(events))
{
    setDelay(std::chrono::milliseconds(2000));
}

SiteWatch::~SiteWatch()
{
    stopAndJoin();
}

void SiteWatch::runPass(bool)
{
    if (m_events.onPass)
        post([handler = m_events.onPass] { handler(true); });
    for (std::size_t row = 0; row < m_ruleIds.size() && !stopRequested(); ++row)
        watchSite(static_cast<int>(row), m_ruleIds[row]);
    if (m_events.onPass)
        post([handler = m_events.onPass] { handler(false); });
}

void SiteWatch::watchSite(int row, int ruleId)
{
    if (ruleId <= 0)
        return;
    // The run is started, stopped and freed on the dispatcher's thread, where its pool
    // reports; this thread loads it and waits for its end.
    auto db = std::make_shared<store::Database>();
    collect::CollectionOptions options;
    options.ruleId = ruleId;
    options.threadMax = 1;
    options.postDelay = 0;
    options.maxPages = 1;
    options.newOnly = true;
    auto run = std::make_shared<collect::CollectionRun>(m_dispatcher, *db, std::to_string(ruleId), options);
    const auto language = m_events.language;
    if (!run->load())
        return;
    const auto status = whileAlive(aliveToken(), m_events.onSiteStatus);
    const auto progress = whileAlive(aliveToken(), m_events.onSiteProgress);
    auto total = std::make_shared<int>(0);
    auto posted = std::make_shared<int>(0);
    run->onPage = [total, posted, progress](int, const std::vector<collect::LinkList::Link>& articles) {
        *total = static_cast<int>(articles.size());
        *posted = 0;
        if (progress)
            progress(*total, 0);
    };
    run->onArticleProgress = [row, status, language](int, int, const collect::ArticleProgress& article) {
        if (status)
            status(row, collect::wordsFor(article, language));
    };
    run->onArticleEnded
        = [row, total, posted, status, progress, language](int, int, const collect::ArticleReport& report) {
              if (status)
                  status(row, collect::wordsFor(report, language));
              if (report.posted()) {
                  ++*posted;
                  if (progress)
                      progress(*total, *posted);
              }
          };
    collect::CollectionRun* raw = run.get();
    run->onEmptyPage = [raw, row, status, language](int) {
        if (raw->knownSkipped > 0 && status)
            status(row, nothingNew(language));
        return false;
    };
    auto end = std::make_shared<RunEnd>();
    run->onFinished = [end] {
        {
            const std::lock_guard lock(end->mutex);
            end->finished = true;
        }
        end->done.notify_all();
    };
    if (progress)
        post([progress] { progress(0, 0); });
    m_dispatcher.post([run] { run->start(); });
    bool stopSent = false;
    std::unique_lock lock(end->mutex);
    while (!end->finished) {
        if (stopRequested() && !stopSent) {
            m_dispatcher.post([run] { run->stop(); });
            stopSent = true;
        }
        // Being destroyed, the owner no longer dispatches: the run's end would never come.
        if (stopSent && abandoned())
            break;
        end->done.wait_for(lock, std::chrono::milliseconds(100));
    }
    lock.unlock();
    // Freed where it runs, whenever the dispatcher gets there.
    m_dispatcher.post([run = std::move(run), db = std::move(db)]() mutable {
        run.reset();
        db.reset();
    });
}

} // namespace gw::monitor
