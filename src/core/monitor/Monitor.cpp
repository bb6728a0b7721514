#include "Monitor.h"

#include "DownloadQueue.h"
#include "SiteWatch.h"
#include "UploadQueue.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/tasks/Dispatcher.h"

namespace gw::monitor {

// The flag separates a running queue from one that was asked to stop but whose thread is not yet
// out; a null slot means there is no queue.
struct Monitor::Queue
{
    std::unique_ptr<QueueThread> thread;
    bool ending = false;
};

namespace {

store::Settings loadSettings()
{
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    return settings;
}

} // namespace

Monitor::Monitor(tasks::Dispatcher& dispatcher, std::filesystem::path home, Events events)
    : m_dispatcher(dispatcher)
    , m_home(std::move(home))
    , m_events(std::move(events))
{
}

Monitor::~Monitor()
{
    m_alive.end();
    // Each queue's destructor stops its thread and waits for it.
    m_watch.reset();
    m_uploads.reset();
    m_downloads.reset();
}

void Monitor::readSettings()
{
    m_options = MonitorOptions::fromSettings(loadSettings());
}

void Monitor::start()
{
    const auto settings = loadSettings();
    m_options = MonitorOptions::fromSettings(settings);
    m_downloadsPaused = !settings.autoDownload;
    m_downloads = std::make_unique<Queue>();
    m_downloads->thread = std::make_unique<DownloadQueue>(m_dispatcher, m_options, m_home, m_events.downloads);
    m_downloads->thread->setPaused(m_downloadsPaused);
    m_downloads->thread->setDelay(m_options.downloadDelay);
    m_downloads->thread->onError = m_events.onError;
    m_downloads->thread->onWaiting = m_events.downloads.onWaiting;
    m_downloads->thread->onEnded = [this, alive = m_alive.watch()] {
        if (!alive.expired())
            queueEnded(m_downloads);
    };
    m_downloads->thread->start();
    if (settings.autoScout)
        startWatch();
    if (settings.autoUpload)
        startUploads();
    changed();
}

void Monitor::setDownloadsPaused(bool paused)
{
    m_downloadsPaused = paused;
    if (m_downloads) {
        m_downloads->thread->setPaused(paused);
        // Started by the user: the files waiting go now, not after the queue's delay.
        if (!paused)
            m_downloads->thread->runNow();
    }
    changed();
}

bool Monitor::downloadsPaused() const
{
    return m_downloadsPaused;
}

void Monitor::startUploads()
{
    if (m_stopping || m_uploads)
        return;
    readSettings();
    m_uploads = std::make_unique<Queue>();
    m_uploads->thread = std::make_unique<UploadQueue>(m_dispatcher, m_options, m_home, m_events.uploads);
    m_uploads->thread->setDelay(m_options.uploadDelay);
    m_uploads->thread->onError = m_events.onError;
    m_uploads->thread->onEnded = [this, alive = m_alive.watch()] {
        if (!alive.expired())
            queueEnded(m_uploads);
    };
    m_uploads->thread->start();
    changed();
}

void Monitor::stopUploads()
{
    if (!m_uploads || m_uploads->ending)
        return;
    m_uploads->ending = true;
    m_uploads->thread->requestStop();
    changed();
}

bool Monitor::uploading() const
{
    return m_uploads && !m_uploads->ending;
}

bool Monitor::uploadsEnding() const
{
    return m_uploads && m_uploads->ending;
}

std::vector<WatchEntry> Monitor::watchList() const
{
    return parseWatchList(loadSettings().scoutList);
}

void Monitor::startWatch()
{
    if (m_stopping)
        return;
    if (m_watch) {
        // Still ending: it starts again once it is out.
        m_restartWatch = m_watch->ending;
        changed();
        return;
    }
    startWatchThread();
    changed();
}

void Monitor::startWatchThread()
{
    m_restartWatch = false;
    readSettings();
    std::vector<int> ruleIds;
    for (const auto& entry : watchList())
        ruleIds.push_back(entry.ruleId);
    m_watch = std::make_unique<Queue>();
    m_watch->thread = std::make_unique<SiteWatch>(m_dispatcher, std::move(ruleIds), m_events.watch);
    m_watch->thread->setDelay(m_options.scanInterval);
    m_watch->thread->onError = m_events.onError;
    m_watch->thread->onEnded = [this, alive = m_alive.watch()] {
        if (!alive.expired())
            queueEnded(m_watch);
    };
    m_watch->thread->start();
}

void Monitor::stopWatch()
{
    m_restartWatch = false;
    if (!m_watch || m_watch->ending) {
        changed();
        return;
    }
    m_watch->ending = true;
    m_watch->thread->requestStop();
    changed();
}

void Monitor::restartWatch()
{
    if (!watching())
        return;
    stopWatch();
    m_restartWatch = true;
}

bool Monitor::watching() const
{
    return (m_watch && !m_watch->ending) || m_restartWatch;
}

bool Monitor::watchEnding() const
{
    return m_watch && m_watch->ending;
}

void Monitor::applySettings()
{
    readSettings();
    if (m_downloads)
        m_downloads->thread->setDelay(m_options.downloadDelay);
    if (m_uploads)
        m_uploads->thread->setDelay(m_options.uploadDelay);
    if (m_watch)
        m_watch->thread->setDelay(m_options.scanInterval);
}

void Monitor::stop()
{
    m_stopping = true;
    m_restartWatch = false;
    for (auto* queue : { &m_watch, &m_uploads, &m_downloads }) {
        if (*queue && !(*queue)->ending) {
            (*queue)->ending = true;
            (*queue)->thread->requestStop();
        }
    }
    changed();
}

bool Monitor::ended() const
{
    return !m_downloads && !m_uploads && !m_watch;
}

void Monitor::queueEnded(std::unique_ptr<Queue>& queue)
{
    if (!queue)
        return;
    // The thread is out; its object goes once this event has returned.
    m_dispatcher.post([doomed = std::shared_ptr<Queue>(queue.release())] {});
    if (&queue == &m_watch && m_restartWatch && !m_stopping)
        startWatchThread();
    changed();
}

void Monitor::changed()
{
    if (m_events.onStateChanged)
        m_events.onStateChanged();
}

} // namespace gw::monitor
