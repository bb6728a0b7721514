#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/monitor/DownloadQueue.h"
#include "core/monitor/SiteWatch.h"
#include "core/monitor/UploadQueue.h"
#include "core/monitor/WatchList.h"
#include "core/store/Home.h"
#include "core/store/InstanceLock.h"
#include "core/store/Settings.h"
#include "core/tasks/Dispatcher.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <map>
#include <stdexcept>

namespace gw::cli {

namespace {

// Set by the signal handler and polled by the dispatch loop in run(); the handler does nothing
// else, because little more is permitted inside one.
std::atomic<bool> g_stop { false };

void onSignal(int)
{
    g_stop = true;
}

// Prefixes the local time as HH:MM:SS; those 8 characters and the terminator fit the 16-byte
// buffer.
void line(const std::string& text)
{
    char stamp[16];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    writeStandardOutput(std::string(stamp) + " " + text + "\n");
}

// The SIGINT and SIGTERM handlers for the life of the command.
class StopSignals final
{
public:
    StopSignals()
    {
        // Cleared before the handlers go in; the other way round, a signal arriving in between
        // would be wiped out.
        g_stop = false;
        m_int = std::signal(SIGINT, onSignal);
        m_term = std::signal(SIGTERM, onSignal);
    }
    // Puts back the handlers that std::signal returned in the constructor. Copying is deleted so
    // that they are restored once.
    ~StopSignals()
    {
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*m_int)(int) = nullptr;
    void (*m_term)(int) = nullptr;
};

monitor::DownloadEvents downloadEvents(bool& failed)
{
    monitor::DownloadEvents events;
    events.onFileFound = [](const store::QueuedAttachment& file, const std::string& local) {
        line("download: " + file.url + " -> " + (local.empty() ? file.fileName : local));
    };
    events.onFileDone = [&failed](const store::QueuedAttachment& file, const monitor::DownloadResult& result) {
        if (result.ok)
            line("download: done " + file.fileName);
        else if (result.stopped)
            line("download: stopped " + file.fileName + " (left waiting)");
        else {
            failed = true;
            line("download: failed " + file.fileName + ": " + result.error
                 + (result.gaveUp ? " (gave up; gw queue retry brings it back)" : " (will retry)"));
        }
    };
    return events;
}

monitor::UploadEvents uploadEvents(bool verbose, bool& failed)
{
    monitor::UploadEvents events;
    events.onRules = [](const std::vector<std::pair<int, std::string>>& rules) {
        for (const auto& [id, title] : rules)
            line("upload: rule " + title + " (" + std::to_string(id) + ")");
    };
    if (verbose)
        events.onFtpLog = [](const std::string& text) { line("ftp: " + text); };
    events.onFileDone = [&failed](const store::PendingUpload& file, const monitor::UploadResult& result) {
        if (result.sent)
            line("upload: done " + file.fileName + (result.note.empty() ? "" : " — " + result.note));
        else if (result.ok)
            line("upload: skipped " + file.fileName + ": " + result.note);
        else {
            failed = true;
            line("upload: failed " + file.fileName + ": " + result.note + " (will retry)");
        }
    };
    events.onLoginFailed = [&failed](const std::string& rule, const std::string& message) {
        failed = true;
        line("upload: " + rule + ": " + message);
    };
    return events;
}

monitor::WatchEvents watchEvents(const std::vector<monitor::WatchEntry>& watched)
{
    monitor::WatchEvents events;
    events.language = outputLanguage();
    events.onSiteStatus = [watched](int row, const std::string& status) {
        const std::string title = row >= 0 && row < static_cast<int>(watched.size()) ? watched[row].title : "?";
        line("watch: " + title + " — " + status);
    };
    events.onPass = [](bool started) { line(started ? "watch: pass begins" : "watch: pass ends"); };
    return events;
}

} // namespace

constexpr std::string_view kMonitorUsage
    = "gw monitor [--download] [--upload] [--watch] [--once] [--verbose]\n"
      "  The attachment monitor without a window: downloads the attachments collected articles queued,\n"
      "  stamps the watermark on pictures (when switched on) and uploads them to each rule's FTP server,\n"
      "  and watches the rules of the watch list (gw watch) for new articles, which it collects and\n"
      "  posts. Runs the chosen queues (all by default), each at its period from the settings, until\n"
      "  SIGINT or SIGTERM, which stop it cleanly. One monitor per home: it refuses while gwmon or\n"
      "  another gw monitor runs. One line per event on standard output.\n"
      "  --once     one pass of each queue (watch, then downloads, then uploads) and exit\n"
      "  --verbose  show the FTP dialogue too (passwords masked)\n"
      "  Exit status 1 when a download, an upload or an FTP login failed (gw queue --failed).\n";

int runMonitor(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--download", "--upload", "--watch", "--once", "--verbose" }, {});
    arguments.expectPositional(0);
    const bool all = !arguments.has("--download") && !arguments.has("--upload") && !arguments.has("--watch");
    const bool downloads = all || arguments.has("--download");
    const bool uploads = all || arguments.has("--upload");
    const bool watch = all || arguments.has("--watch");
    const bool once = arguments.has("--once");

    const auto home = store::Home::ensure();
    store::InstanceLock lock("gwmon");
    if (!lock.acquire()) {
        if (lock.holder == store::InstanceHolder::Window)
            throw std::runtime_error("the monitor window (gwmon) holds the queues of this home; nothing started");
        if (lock.holder == store::InstanceHolder::Headless)
            throw std::runtime_error("another gw monitor holds the queues of this home; nothing started");
        throw std::runtime_error(lock.error + "; nothing started");
    }
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    const auto options = monitor::MonitorOptions::fromSettings(settings);
    const auto watched = monitor::parseWatchList(settings.scoutList);
    std::vector<int> ruleIds;
    for (const auto& entry : watched)
        ruleIds.push_back(entry.ruleId);

    tasks::LoopDispatcher ui;
    bool failed = false;
    std::vector<std::unique_ptr<monitor::QueueThread>> queues;
    if (watch)
        queues.push_back(std::make_unique<monitor::SiteWatch>(ui, ruleIds, watchEvents(watched)));
    if (downloads)
        queues.push_back(std::make_unique<monitor::DownloadQueue>(ui, options, home, downloadEvents(failed)));
    if (uploads)
        queues.push_back(std::make_unique<monitor::UploadQueue>(ui, options, home,
                                                                uploadEvents(arguments.has("--verbose"), failed)));
    for (auto& queue : queues) {
        queue->onError = [&failed](const std::string& message) {
            failed = true;
            line("error: " + message);
        };
    }
    if (auto* watcher = watch ? queues.front().get() : nullptr)
        watcher->setDelay(options.scanInterval);

    const StopSignals signals;
    const auto running
        = [&] { return std::any_of(queues.begin(), queues.end(), [](const auto& queue) { return queue->running(); }); };
    bool stopped = false;
    const auto stopAll = [&] {
        if (stopped)
            return;
        stopped = true;
        line("stopping");
        for (auto& queue : queues)
            queue->requestStop();
    };
    // Dispatches the queues' events until done; a signal stops every queue on the way.
    const auto pump = [&](const std::function<bool()>& done) {
        while (!done()) {
            ui.runUntil([&] { return done() || (g_stop && !stopped); }, std::chrono::milliseconds(200));
            if (g_stop)
                stopAll();
        }
    };
    if (once) {
        // In order, so that what the watch posts is downloaded and uploaded in the same run.
        for (auto& queue : queues) {
            if (g_stop)
                break;
            queue->start(true);
            pump([&] { return !queue->running(); });
        }
    } else {
        line("monitor runs: " + std::string(watch ? "watch " : "") + (downloads ? "downloads " : "")
             + (uploads ? "uploads" : ""));
        for (auto& queue : queues)
            queue->start();
        pump([&] { return !running(); });
    }
    ui.processEvents();
    queues.clear();
    if (stopped)
        line("stopped");
    return failed ? 1 : 0;
}

const Command monitorCommand { "monitor", "download, stamp and upload attachments; watch sites", kMonitorUsage,
                               runMonitor };

} // namespace gw::cli
