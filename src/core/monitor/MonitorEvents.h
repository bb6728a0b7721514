#pragma once

#include "core/store/DM_history.h"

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
    std::function<void(const store::QueuedAttachment& file, const std::string& localFile)> OnFileFound;
    std::function<void(std::int64_t total, std::int64_t received)> OnProgress;
    std::function<void(const store::QueuedAttachment& file, const DownloadResult& result)> OnFileDone;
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
    std::function<void(const std::vector<std::pair<std::string, std::string>>& rules)> OnRules;
    std::function<void(const std::string& folder, const std::string& fileName)> OnCurrentFile;
    // A line of the FTP dialogue: "发送：" or "接收：" and the line, passwords masked.
    std::function<void(const std::string& line)> OnFtpLog;
    std::function<void(int ruleId, int total, int handled)> OnRuleProgress;
    std::function<void(const store::PendingUpload& file, const UploadResult& result)> OnFileDone;
    // The rule's FTP login failed: its title and the message to show.
    std::function<void(const std::string& ruleTitle, const std::string& message)> OnLoginFailed;
};

struct WatchEvents
{
    // A status text for a row of the watch list.
    std::function<void(int row, const std::string& status)> OnSiteStatus;
    std::function<void(int total, int posted)> OnSiteProgress;
    // A pass has begun or ended.
    std::function<void(bool started)> OnPass;
};

} // namespace gw::monitor
