#include "DownloadQueue.h"

#include "AttachmentFile.h"
#include "core/net/Download.h"

#include <chrono>

namespace gw::monitor {

DownloadQueue::DownloadQueue(tasks::Dispatcher& dispatcher, const MonitorOptions& options, std::filesystem::path home,
                             DownloadEvents events)
    : QueueThread(dispatcher)
    , m_options(options)
    , m_home(std::move(home))
    , m_events(std::move(events))
    , m_downloader(std::make_unique<net::Download>())
{
    setDelay(options.downloadDelay);
}

DownloadQueue::~DownloadQueue()
{
    stopAndJoin();
}

void DownloadQueue::interrupt()
{
    m_downloader->cancelOperation();
}

void DownloadQueue::runPass(bool once)
{
    if (!once) {
        downloadNext();
        return;
    }
    for (int below = 0; !stopRequested();) {
        below = downloadNext(below);
        if (below == 0)
            break;
    }
}

int DownloadQueue::downloadNext(int below)
{
    if (!m_database)
        m_database = std::make_unique<store::Database>();
    store::AttachmentQueue queue(*m_database);
    const auto next = queue.nextDownload(below);
    if (!next || stopRequested())
        return 0;
    const store::QueuedAttachment& file = *next;
    const auto target = attachmentFile(file.folder, file.fileName, m_home);
    if (m_events.onFileFound)
        post([handler = m_events.onFileFound, file, local = target ? target->string() : std::string()] {
            handler(file, local);
        });
    DownloadResult result;
    if (!target) {
        // Trying again would not change the name: the first failure is the last.
        result.error = "not a plain file name: " + file.fileName;
        queue.downloadFailed(file.id, result.error, 1, m_options.retryDelay);
        result.gaveUp = true;
    } else {
        result = download(file, *target);
        if (result.ok)
            queue.setDownloaded(file.id, true);
        else if (!result.stopped)
            result.gaveUp = queue.downloadFailed(file.id, result.error, m_options.downloadTries, m_options.retryDelay);
    }
    if (m_events.onFileDone)
        post([handler = m_events.onFileDone, file, result] { handler(file, result); });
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
    get.agent = file.userAgent;
    get.referer = file.referer;
    get.fileName = part.string();
    get.resume = true;
    get.rangeStart = 0;
    get.rangeEnd = 0;
    auto last = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    get.onProgress = [&](net::Download&, std::int64_t total, std::int64_t received) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_events.onProgress || (now - last < std::chrono::milliseconds(100) && received < total))
            return;
        last = now;
        post([handler = m_events.onProgress, total, received] { handler(total, received); });
    };
    const bool ok = get.downloadFile();
    get.onProgress = nullptr;
    if (stopRequested() && !ok) {
        // Not the file's fault: the row stays as it was, the .part file waits for the next run.
        result.stopped = true;
        result.error = "stopped";
        return result;
    }
    if (!ok) {
        result.error = get.lastError().empty() ? "download failed" : get.lastError();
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
