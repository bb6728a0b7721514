#pragma once

#include "MonitorEvents.h"
#include "MonitorOptions.h"
#include "WatchList.h"
#include "core/tasks/AliveToken.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw::tasks {
class Dispatcher;
}

namespace gw::monitor {

class DownloadQueue;
class SiteWatch;
class UploadQueue;

// The monitor's three queues as one program runs them: the download queue for the whole run
// (paused or not), the upload queue and the site watch switched on and off. Stopping a queue
// returns at once; the queue is freed when its thread has ended, and onStateChanged tells. Every
// call and event is on the dispatcher's thread.
class Monitor final
{
public:
    struct Events
    {
        DownloadEvents downloads;
        UploadEvents uploads;
        WatchEvents watch;
        std::function<void()> onStateChanged; // a queue started, ended or was paused
        std::function<void(const std::string& message)> onError; // a pass failed as a whole
    };

    Monitor(tasks::Dispatcher& dispatcher, std::filesystem::path home, Events events);
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Reads the settings and starts what they ask for: the download queue (paused unless
    // AutoDownload), the uploads with AutoUpload, the watch with AutoScout.
    void start();

    void setDownloadsPaused(bool paused);
    bool downloadsPaused() const;

    void startUploads();
    void stopUploads();
    bool uploading() const; // started and not asked to stop
    bool uploadsEnding() const; // asked to stop, the thread not yet out

    // The watch list as the settings hold it now.
    std::vector<WatchEntry> watchList() const;
    void startWatch();
    void stopWatch();
    // After the watch list changed: a running watch starts again on the new list.
    void restartWatch();
    bool watching() const;
    bool watchEnding() const;

    // After the settings changed: the new periods take effect at the next wait.
    void applySettings();

    // Asks every queue to end; ended() once all threads are out.
    void stop();
    bool ended() const;

    const MonitorOptions& options() const { return m_options; }

private:
    struct Queue;
    void readSettings();
    void startWatchThread();
    void queueEnded(std::unique_ptr<Queue>& queue);
    void changed();

    tasks::Dispatcher& m_dispatcher;
    std::filesystem::path m_home;
    Events m_events;
    MonitorOptions m_options;
    bool m_downloadsPaused = true;
    bool m_restartWatch = false;
    bool m_stopping = false;
    std::unique_ptr<Queue> m_downloads;
    std::unique_ptr<Queue> m_uploads;
    std::unique_ptr<Queue> m_watch;
    tasks::AliveToken m_alive;
};

} // namespace gw::monitor
