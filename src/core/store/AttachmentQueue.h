#pragma once

#include "Database.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gw::store {

// One attachment as the download queue hands it out.
struct QueuedAttachment
{
    int id = 0;
    std::string url;
    std::string publishUrl;
    std::string folder;
    std::string cookies;
    std::string userAgent;
    std::string referer;
    std::string pageUrl;
    std::string fileName;
    bool downloaded = false;
    int ruleId = 0;
    std::string downloadedAt;

    bool operator==(const QueuedAttachment&) const = default;
};

// One downloaded attachment waiting for upload.
struct PendingUpload
{
    int id = 0;
    std::string folder;
    std::string fileName;
    std::string downloadedAt;
    bool uploaded = false;
};
using PendingUploads = std::vector<PendingUpload>;

// The attachment queue of one rule: waiting for download, given up, waiting for upload, done.
struct RuleQueue
{
    int ruleId = 0;
    std::string title; // "" when the rule is gone
    int waiting = 0;
    int gaveUp = 0;
    int downloaded = 0;
    int uploaded = 0;
};

// An attachment whose download or upload failed, and why.
struct QueueFailure
{
    int id = 0;
    int ruleId = 0;
    std::string title;
    std::string url;
    std::string fileName;
    bool downloaded = false; // the upload failed
    int tries = 0;
    bool gaveUp = false;
    std::string retryAt;
    std::string lastError;
};

// The attachments of collected articles, as the monitor downloads and uploads them; over a
// connection of the owner's. Every error of the store reaches the caller as StoreError.
class AttachmentQueue final
{
public:
    explicit AttachmentQueue(Database& db)
        : m_db(db)
    {
    }

    void add(const std::string& url, const std::string& publishUrl, const std::string& folder,
             const std::string& cookies, const std::string& userAgent, const std::string& fileName,
             const std::string& pageUrl, int ruleId);
    // The newest attachment due for download (below the given ID when not 0). Rows waiting for
    // a retry and rows given up are not due.
    std::optional<QueuedAttachment> nextDownload(int below = 0);
    void setDownloaded(int attachmentId, bool done);
    // Counts a failed download and sets when it may be tried again (the first delay, doubled
    // for each further failure). True when this was the last try allowed (maxTries 0: no limit).
    bool downloadFailed(int attachmentId, const std::string& error, int maxTries, std::chrono::seconds firstDelay);
    void setUploaded(int attachmentId, bool done);
    // The row stays waiting for upload; the reason is kept for gw queue.
    void uploadFailed(int attachmentId, const std::string& error);
    // The rules with downloaded, not yet uploaded attachments: ID and title.
    std::vector<std::pair<int, std::string>> uploadRules();
    PendingUploads pendingUploads(int ruleId);
    std::vector<RuleQueue> counts();
    // Newest first.
    std::vector<QueueFailure> failures(int limit);
    // Makes failed attachments (one, or all when 0) due again. Returns how many.
    int retry(int attachmentId);

private:
    Database& m_db;
};

} // namespace gw::store
