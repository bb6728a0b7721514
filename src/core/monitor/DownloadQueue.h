#pragma once

#include "MonitorEvents.h"
#include "MonitorOptions.h"
#include "QueueThread.h"

#include <filesystem>
#include <memory>

namespace gw::net {
class Download;
}

namespace gw::monitor {

// The download queue: after each delay, the newest attachment due is fetched with its own
// cookies, agent and referrer into the rule's folder. A file counts as downloaded only when
// it is whole: it is written beside its name as "<name>.part", continued there by the next try
// after a break, and renamed once complete. A failed try leaves the row waiting with its error
// and a later retry time; after the configured number of tries the monitor gives up on it.
class DownloadQueue final : public QueueThread
{
public:
    DownloadQueue(tasks::Dispatcher& dispatcher, const MonitorOptions& options, std::filesystem::path home,
                  DownloadEvents events);
    ~DownloadQueue() override;

    // One attachment due (below the given ID when not 0), on the calling thread. Returns its ID,
    // 0 when none was due.
    int downloadNext(int below = 0);

protected:
    // One attachment per pass; in a single pass (once), every attachment due.
    void runPass(bool once) override;
    void interrupt() override;

private:
    DownloadResult download(const store::QueuedAttachment& file, const std::filesystem::path& target);

    MonitorOptions m_options;
    std::filesystem::path m_home;
    DownloadEvents m_events;
    std::unique_ptr<net::Download> m_downloader;
    std::unique_ptr<store::Database> m_database;
};

} // namespace gw::monitor
