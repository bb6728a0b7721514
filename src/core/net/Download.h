#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace gw::net {

class HttpClient;
class DownloadThread;

enum class DownloadStep { GetFileSize, DownLoadFile };

// Probes and downloads one file (attachments). Each operation runs on a thread of its own
// while the caller waits; cancelOperation may be called from another thread. A probe follows
// redirects (Location or a meta refresh) up to five hops and reports the final answer; url then
// names the final address, which a download fetches.
class Download final
{
public:
    Download();
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    std::string acceptTypes = "*/*";
    std::string agent;
    std::string cookies; // name=value lines, updated after each operation
    std::string customHeaders; // request header lines
    std::string fileName;
    std::string proxyHost;
    std::string proxyPort;
    std::string proxyUser;
    std::string proxyPass;
    std::int64_t rangeStart = 0;
    std::int64_t rangeEnd = 0;
    std::string referer;
    std::string url;
    bool testMode = false; // a download only probes
    std::chrono::milliseconds timeout { 90000 };
    std::size_t maxBodyBytes = 0; // 0: no limit for files written to disk
    int maxRedirects = 5;
    // A download continues a shorter fileName left by an earlier try instead of starting over
    // (a server that ignores the range sends the whole file, which then replaces it), and only
    // counts as done when the file holds every byte the server announced.
    bool resume = false;

    const std::string& fileSize() const { return m_fileSize; }
    const std::string& fileExt() const { return m_fileExt; }
    bool busy() const { return m_busy; }
    bool directedUrl() const { return m_directed; }
    // Why the last operation failed ("" after a success).
    const std::string& lastError() const { return m_error; }

    std::function<void(Download&, std::int64_t total, std::int64_t read)> onProgress;
    std::function<void(Download&, const std::string& fileName, const std::string& fileSize)> onDoneFile;
    std::function<void(Download&)> onError;
    std::function<void(Download&, DownloadStep kind, const std::string& result)> onFileInfo;
    std::function<void(Download&, const std::string& text)> onlogStrings;
    std::function<void(Download&, const std::string& newUrl, const std::string& currentUrl, const std::string& headers,
                       const std::string& cookies)>
        onRedirect;

    // The probed size as decimal text ("0" without a Content-Length).
    std::string probeFile();
    // Probes, then (unless testMode) downloads into fileName. True when the file was written;
    // false when the probe got no answer, the server answered with an error status or the
    // transfer broke off (lastError says which).
    bool downloadFile();
    void cancelOperation();

private:
    friend class DownloadThread;
    bool run(DownloadStep kind, std::int64_t expectedSize);
    void applySettings(HttpClient& client, const std::string& cookies, const std::string& referer) const;
    bool probe(HttpClient& client, const std::atomic<bool>& stop);
    bool download(HttpClient& client, std::int64_t expectedSize);

    std::string m_error;
    std::string m_fileSize = "0";
    std::string m_fileExt;
    std::atomic<bool> m_busy { false };
    std::atomic<bool> m_cancelled { false };
    bool m_directed = false;
    bool m_written = false;
    std::mutex m_threadMutex;
    std::unique_ptr<DownloadThread> m_thread;
};

} // namespace gw::net
