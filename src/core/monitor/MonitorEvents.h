#pragma once

#include "core/store/AttachmentQueue.h"
#include "core/text/Language.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gw::monitor {

// What the monitor's queues report. Every event arrives on the dispatcher's (user-interface)
// thread; an event not set is not raised.

struct DownloadResult
{
    bool ok = false;
    std::string error; // why not
    bool gaveUp = false; // the last try allowed failed: it stays failed until retried by hand
    bool stopped = false; // the monitor stopped during the transfer; the row is untouched
};

struct DownloadEvents
{
    // An attachment was taken from the queue: its address, local file and publish address.
    std::function<void(const store::QueuedAttachment& file, const std::string& localFile)> onFileFound;
    std::function<void(std::int64_t total, std::int64_t received)> onProgress;
    std::function<void(const store::QueuedAttachment& file, const DownloadResult& result)> onFileDone;
    // The queue looks for the next attachment after this wait.
    std::function<void(std::chrono::milliseconds wait)> onWaiting;
};

struct UploadResult
{
    bool ok = false; // marked uploaded (sent, or nothing to send)
    bool sent = false; // bytes went to the server
    std::string note; // why nothing was sent, why the stamp was left off, or the error
};

struct UploadEvents
{
    // The rules with files to upload in this pass: rule ID and title.
    std::function<void(const std::vector<std::pair<int, std::string>>& rules)> onRules;
    std::function<void(const std::string& folder, const std::string& fileName)> onCurrentFile;
    // A line of the FTP dialogue: "发送：" or "接收：" and the line, passwords masked.
    std::function<void(const std::string& line)> onFtpLog;
    std::function<void(int ruleId, int total, int handled)> onRuleProgress;
    std::function<void(const store::PendingUpload& file, const UploadResult& result)> onFileDone;
    // The rule's FTP login failed: its title and the message to show.
    std::function<void(const std::string& ruleTitle, const std::string& message)> onLoginFailed;
};

struct WatchEvents
{
    // A status text for a row of the watch list.
    std::function<void(int row, const std::string& status)> onSiteStatus;
    std::function<void(int total, int posted)> onSiteProgress;
    // A pass has begun or ended.
    std::function<void(bool started)> onPass;
    text::Language language = text::Language::Chinese; // of the status texts
};

} // namespace gw::monitor
