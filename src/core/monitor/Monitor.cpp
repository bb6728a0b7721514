#include "Monitor.h"

#include "DownloadQueue.h"
#include "SiteWatch.h"
#include "UploadQueue.h"
#include "core/net/Dispatcher.h"
#include "core/store/Home.h"
#include "core/store/IniOptions.h"

namespace gw::monitor {

struct Monitor::Queue
{
    std::unique_ptr<QueueThread> thread;
    bool ending = false;
};

namespace {

store::Settings loadSettings()
{
    store::Settings settings;
    store::LoadOptions(settings, store::Home::settingsPath());
    return settings;
}

} // namespace

Monitor::Monitor(net::Dispatcher& dispatcher, std::filesystem::path home, Events events)
    : m_dispatcher(dispatcher)
    , m_home(std::move(home))
    , m_events(std::move(events))
{
}

Monitor::~Monitor()
{
    m_alive.reset();
    // Each queue's destructor stops its thread and waits for it.
    m_watch.reset();
    m_uploads.reset();
    m_downloads.reset();
}

void Monitor::readSettings()
{
    m_options = MonitorOptions::fromSettings(loadSettings());
}

void Monitor::Start()
{
    const auto settings = loadSettings();
    m_options = MonitorOptions::fromSettings(settings);
    m_downloadsPaused = !settings.autoDownload;
    m_downloads = std::make_unique<Queue>();
    m_downloads->thread = std::make_unique<DownloadQueue>(m_dispatcher, m_options, m_home, m_events.downloads);
    m_downloads->thread->SetPaused(m_downloadsPaused);
    m_downloads->thread->SetDelay(m_options.DownloadDelay);
    m_downloads->thread->OnError = m_events.OnError;
    m_downloads->thread->OnEnded = [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            ended(m_downloads);
    };
    m_downloads->thread->Start();
    if (settings.autoScout)
        StartWatch();
    if (settings.autoUpload)
        StartUploads();
    changed();
}

void Monitor::SetDownloadsPaused(bool paused)
{
    m_downloadsPaused = paused;
    if (m_downloads)
        m_downloads->thread->SetPaused(paused);
    changed();
}

bool Monitor::DownloadsPaused() const
{
    return m_downloadsPaused;
}

void Monitor::StartUploads()
{
    if (m_stopping || m_uploads)
        return;
    readSettings();
    m_uploads = std::make_unique<Queue>();
    m_uploads->thread = std::make_unique<UploadQueue>(m_dispatcher, m_options, m_home, m_events.uploads);
    m_uploads->thread->SetDelay(m_options.UploadDelay);
    m_uploads->thread->OnError = m_events.OnError;
    m_uploads->thread->OnEnded = [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            ended(m_uploads);
    };
    m_uploads->thread->Start();
    changed();
}

void Monitor::StopUploads()
{
    if (!m_uploads || m_uploads->ending)
        return;
    m_uploads->ending = true;
    m_uploads->thread->RequestStop();
    changed();
}

bool Monitor::Uploading() const
{
    return m_uploads && !m_uploads->ending;
}

bool Monitor::UploadsEnding() const
{
    return m_uploads && m_uploads->ending;
}

std::vector<WatchEntry> Monitor::WatchList() const
{
    return ParseWatchList(loadSettings().scoutList);
}

void Monitor::StartWatch()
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
    for (const auto& entry : WatchList())
        ruleIds.push_back(entry.ruleId);
    m_watch = std::make_unique<Queue>();
    m_watch->thread = std::make_unique<SiteWatch>(m_dispatcher, std::move(ruleIds), m_events.watch);
    m_watch->thread->SetDelay(m_options.ScanInterval);
    m_watch->thread->OnError = m_events.OnError;
    m_watch->thread->OnEnded = [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            ended(m_watch);
    };
    m_watch->thread->Start();
}

void Monitor::StopWatch()
{
    m_restartWatch = false;
    if (!m_watch || m_watch->ending) {
        changed();
        return;
    }
    m_watch->ending = true;
    m_watch->thread->RequestStop();
    changed();
}

void Monitor::RestartWatch()
{
    if (!Watching())
        return;
    StopWatch();
    m_restartWatch = true;
}

bool Monitor::Watching() const
{
    return (m_watch && !m_watch->ending) || m_restartWatch;
}

bool Monitor::WatchEnding() const
{
    return m_watch && m_watch->ending;
}

void Monitor::ApplySettings()
{
    readSettings();
    if (m_downloads)
        m_downloads->thread->SetDelay(m_options.DownloadDelay);
    if (m_uploads)
        m_uploads->thread->SetDelay(m_options.UploadDelay);
    if (m_watch)
        m_watch->thread->SetDelay(m_options.ScanInterval);
}

void Monitor::Stop()
{
    m_stopping = true;
    m_restartWatch = false;
    for (auto* queue : { &m_watch, &m_uploads, &m_downloads }) {
        if (*queue && !(*queue)->ending) {
            (*queue)->ending = true;
            (*queue)->thread->RequestStop();
        }
    }
    changed();
}

bool Monitor::Ended() const
{
    return !m_downloads && !m_uploads && !m_watch;
}

void Monitor::ended(std::unique_ptr<Queue>& queue)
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
    if (m_events.OnStateChanged)
        m_events.OnStateChanged();
}

} // namespace gw::monitor
