#pragma once

#include "Database.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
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

// One entry of the offline list.
struct HistoryEntry
{
    int id = 0;
    std::string title;
    std::string date;
};

struct StoredArticle
{
    std::string title;
    std::string date;
    std::string url;
    std::string content;
    int ruleId = 0; // the rule that collected it
};

// How a try to post an article ended (PostLog.State).
enum PostState : int {
    PostOpen = 0, // written before the request went out; not settled yet
    PostDone = 1, // the forum took it
    PostRefused = 2, // the forum answered with a refusal
    PostNotSent = 3, // nothing reached the forum (the request failed, or the article failed before it)
    PostUnknown = 4, // sent, but no answer told how it went: the forum may have it
};

// One try to post an article.
struct PostLogEntry
{
    int id = 0;
    int ruleId = 0;
    std::string url;
    std::string title;
    int forumId = 0;
    std::string boardId;
    std::string userName;
    int state = PostOpen;
    std::string message;
    std::string date;
};

// How claiming an article for posting went.
enum class ClaimResult {
    Claimed, // this collector has it now
    TakenOver, // another collector's claim was older than the timeout (it died): now this one's
    HeldByOther, // another collector is working on it
    Done, // a collector has posted it
};

struct Claim
{
    ClaimResult result = ClaimResult::Claimed;
    std::string previousOwner; // whose claim was taken over or is held
};

// What an account of a forum has posted today, and when it posted last ("" if never).
struct AccountUse
{
    int postsToday = 0;
    std::string lastPost;
};

// The collection history: collected articles (the duplicate test, the offline list, the
// clean-up) and the attachment queue of the monitor. One instance per owner and thread;
// every error of the store reaches the caller as StoreError.
class TDM_history final
{
public:
    TDM_history();
    explicit TDM_history(const std::filesystem::path& databaseFile);
    TDM_history(const TDM_history&) = delete;
    TDM_history& operator=(const TDM_history&) = delete;

    Database& database() { return m_db; }

    bool addHistory(int ruleId, const std::string& url, bool attached, const std::string& content,
                    const std::string& title);
    // Any rule's article counts; addresses compare without regard to letter case.
    bool historyExists(const std::string& url);
    bool getHistory(int articleId, StoredArticle& article);
    bool deleteHistory(int articleId);
    // Direction 0: the page after boundaryId; 1: the page before it. Entries in ascending ID
    // order; returns the ID of the last row read, 0 when none.
    int getHistoryPage(int ruleId, int boundaryId, int pageSize, int direction, std::vector<HistoryEntry>& page);

    bool addAttachHistory(const std::string& url, const std::string& publishUrl, const std::string& folder,
                          const std::string& cookies, const std::string& userAgent, const std::string& fileName,
                          const std::string& pageUrl, int ruleId);
    // The newest attachment due for download (below the given ID when not 0); ID 0 when none
    // is due. Rows waiting for a retry and rows given up are not due.
    QueuedAttachment getNextDownload(int below = 0);
    void setDownStat(int attachmentId, bool done);
    // Counts a failed download and sets when it may be tried again (the first delay, doubled
    // for each further failure). True when this was the last try allowed (maxTries 0: no limit).
    bool downloadFailed(int attachmentId, const std::string& error, int maxTries, std::chrono::seconds firstDelay);
    void setUploadStat(int attachmentId, bool done);
    // The row stays waiting for upload; the reason is kept for gw queue.
    void uploadFailed(int attachmentId, const std::string& error);
    // Adds "ruleId=title" for each rule with downloaded, not yet uploaded attachments.
    int getUploadRules(std::vector<std::pair<std::string, std::string>>& rules);
    PendingUploads getUploadList(int ruleId);
    std::vector<RuleQueue> queueCounts();
    // Newest first.
    std::vector<QueueFailure> queueFailures(int limit);
    // Makes failed attachments (one, or all when 0) due again. Returns how many.
    int retryAttachments(int attachmentId);

    // Deletes the articles stored between the two times (both included), of one rule or of
    // all (ruleId 0). Times are "YYYY-MM-DD HH:MM:SS". Returns the number deleted.
    int deleteHistoryByDate(int ruleId, const std::string& first, const std::string& last);
    std::vector<std::string> getRuleTitles();

    // The post log: an intent before each try, settled after it.
    int addPostIntent(int ruleId, const std::string& url, const std::string& title, int forumId,
                      const std::string& boardId, const std::string& userName);
    void settlePost(int entryId, PostState state, const std::string& message);
    // An article that failed before its post went out (no account, no post page, an error).
    void addPostFailure(int ruleId, const std::string& url, const std::string& title, int forumId,
                        const std::string& boardId, const std::string& userName, const std::string& message);
    // The forum took this address before (any rule), whatever the history says.
    bool postedBefore(const std::string& url);
    // Accounts by name: today's posts and the last post.
    std::vector<std::pair<std::string, AccountUse>> accountUses(int forumId);
    // The articles whose latest try did not succeed or has no known end, newest first
    // (ruleId 0: every rule).
    std::vector<PostLogEntry> getPostFailures(int ruleId, int limit);
    // The latest try of this address whose end nobody knows: the program stopped between the
    // request and its answer, or the answer never came (open or unknown).
    std::optional<PostLogEntry> openIntent(const std::string& url);
    std::string getRuleId(const std::string& title);

    // Collectors sharing one database (on a server, or several processes on one file) claim
    // an article before posting it, in one atomic step on its rule and its address compared
    // without case: only one of them posts it. The claim is completed with the history row,
    // or released when the article was not posted. A claim older than the timeout belongs to a
    // collector that died and is taken over.
    Claim claimArticle(int ruleId, const std::string& url, const std::string& owner, std::chrono::seconds timeout);
    void completeClaim(int ruleId, const std::string& url, const std::string& owner);
    void releaseClaim(int ruleId, const std::string& url, const std::string& owner);
    // This process's name in claims: host, process and start.
    static const std::string& claimOwner();

private:
    Database m_db;
};

} // namespace gw::store
