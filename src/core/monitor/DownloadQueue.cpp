#include "DownloadQueue.h"

#include "AttachmentFile.h"
#include "core/net/HttpCustomGet.h"

#include <chrono>

namespace gw::monitor {

DownloadQueue::DownloadQueue(net::Dispatcher& dispatcher, const MonitorOptions& options, std::filesystem::path home,
                             DownloadEvents events)
    : QueueThread(dispatcher)
    , m_options(options)
    , m_home(std::move(home))
    , m_events(std::move(events))
    , m_downloader(std::make_unique<net::Download>())
{
    SetDelay(options.DownloadDelay);
}

DownloadQueue::~DownloadQueue()
{
    StopAndJoin();
}

void DownloadQueue::Interrupt()
{
    m_downloader->CancelOperation();
}

void DownloadQueue::RunPass(bool once)
{
    if (!once) {
        DownloadNext();
        return;
    }
    for (int below = 0; !StopRequested();) {
        below = DownloadNext(below);
        if (below == 0)
            break;
    }
}

int DownloadQueue::DownloadNext(int below)
{
    if (!m_history)
        m_history = std::make_unique<store::TDM_history>();
    const store::QueuedAttachment file = m_history->GetNextDownload(below);
    if (file.id == 0 || StopRequested())
        return 0;
    const auto target = AttachmentFile(file.folder, file.fileName, m_home);
    if (m_events.OnFileFound)
        post([handler = m_events.OnFileFound, file, local = target ? target->string() : std::string()] {
            handler(file, local);
        });
    DownloadResult result;
    if (!target) {
        // Trying again would not change the name: the first failure is the last.
        result.error = "not a plain file name: " + file.fileName;
        m_history->DownloadFailed(file.id, result.error, 1, m_options.retryDelay);
        result.gaveUp = true;
    } else {
        result = download(file, *target);
        if (result.ok)
            m_history->SetDownStat(file.id, true);
        else if (!result.stopped)
            result.gaveUp
                = m_history->DownloadFailed(file.id, result.error, m_options.downloadTries, m_options.retryDelay);
    }
    if (m_events.OnFileDone)
        post([handler = m_events.OnFileDone, file, result] { handler(file, result); });
    return file.id;
}

DownloadResult DownloadQueue::download(const store::QueuedAttachment& file, const std::filesystem::path& target)
{
    DownloadResult result;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        result.error = "cannot make the folder " + target.parent_path().string() + ": " + error.message();
        return result;
    }
    const std::filesystem::path part = target.string() + ".part";
    auto& get = *m_downloader;
    get.url = file.url;
    get.cookies = file.cookies;
    get.Agent = file.userAgent;
    get.referer = file.referer;
    get.fileName = part.string();
    get.Resume = true;
    get.RangeStart = 0;
    get.RangeEnd = 0;
    auto last = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    get.OnProgress = [&](net::Download&, std::int64_t total, std::int64_t received) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_events.OnProgress || (now - last < std::chrono::milliseconds(100) && received < total))
            return;
        last = now;
        post([handler = m_events.OnProgress, total, received] { handler(total, received); });
    };
    const bool ok = get.DownloadFile();
    get.OnProgress = nullptr;
    if (StopRequested() && !ok) {
        // Not the file's fault: the row stays as it was, the .part file waits for the next run.
        result.stopped = true;
        result.error = "stopped";
        return result;
    }
    if (!ok) {
        result.error = get.LastError().empty() ? "download failed" : get.LastError();
        return result;
    }
    std::filesystem::rename(part, target, error);
    if (error) {
        result.error = "cannot rename " + part.string() + ": " + error.message();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace gw::monitor
