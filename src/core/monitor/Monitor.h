#pragma once

#include "MonitorEvents.h"
#include "MonitorOptions.h"
#include "WatchList.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::net {
class Dispatcher;
}

namespace gw::monitor {

class DownloadQueue;
class SiteWatch;
class UploadQueue;

// The monitor's three queues as one program runs them: the download queue for the whole run
// (paused or not), the upload queue and the site watch switched on and off. Stopping a queue
// returns at once; the queue is freed when its thread has ended, and OnStateChanged tells. Every
// call and event is on the dispatcher's thread.
class Monitor final
{
public:
    struct Events
    {
        DownloadEvents downloads;
        UploadEvents uploads;
        WatchEvents watch;
        std::function<void()> OnStateChanged; // a queue started, ended or was paused
        std::function<void(const std::string& message)> OnError; // a pass failed as a whole
    };

    Monitor(net::Dispatcher& dispatcher, std::filesystem::path home, Events events);
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Reads the settings and starts what they ask for: the download queue (paused unless
    // AutoDownload), the uploads with AutoUpload, the watch with AutoScout.
    void Start();

    void SetDownloadsPaused(bool paused);
    bool DownloadsPaused() const;

    void StartUploads();
    void StopUploads();
    bool Uploading() const; // started and not asked to stop
    bool UploadsEnding() const; // asked to stop, the thread not yet out

    // The watch list as the settings hold it now.
    std::vector<WatchEntry> WatchList() const;
    void StartWatch();
    void StopWatch();
    // After the watch list changed: a running watch starts again on the new list.
    void RestartWatch();
    bool Watching() const;
    bool WatchEnding() const;

    // After the settings changed: the new periods take effect at the next wait.
    void ApplySettings();

    // Asks every queue to end; Ended() once all threads are out.
    void Stop();
    bool Ended() const;

    const MonitorOptions& Options() const { return m_options; }

private:
    struct Queue;
    void readSettings();
    void startWatchThread();
    void ended(std::unique_ptr<Queue>& queue);
    void changed();

    net::Dispatcher& m_dispatcher;
    std::filesystem::path m_home;
    Events m_events;
    MonitorOptions m_options;
    bool m_downloadsPaused = true;
    bool m_restartWatch = false;
    bool m_stopping = false;
    std::unique_ptr<Queue> m_downloads;
    std::unique_ptr<Queue> m_uploads;
    std::unique_ptr<Queue> m_watch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace gw::monitor
