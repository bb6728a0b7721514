#include "Download.h"

#include "HttpClient.h"
#include "MimeTypes.h"
#include "core/tasks/Task.h"
#include "core/text/LineList.h"
#include "core/text/Regex.h"
#include "core/text/UrlResolver.h"

#include <filesystem>
#include <fstream>

namespace gw::net {

// The thread one operation of the component runs on.
class DownloadThread final : public tasks::Task
{
public:
    DownloadThread(Download& owner, DownloadStep kind, std::int64_t expected)
        : m_owner(owner)
        , m_kind(kind)
        , m_expected(expected)
    {
    }

    void run() override
    {
        if (terminated())
            return;
        HttpClient client;
        {
            const std::lock_guard lock(m_clientMutex);
            m_client = &client;
        }
        succeeded = m_kind == DownloadStep::GetFileSize ? m_owner.probe(client, m_stop)
                                                        : m_owner.download(client, m_expected);
        const std::lock_guard lock(m_clientMutex);
        m_client = nullptr;
    }

    void cancel() override
    {
        m_stop = true;
        const std::lock_guard lock(m_clientMutex);
        if (m_client)
            m_client->abort();
    }

private:
    Download& m_owner;
    DownloadStep m_kind;
    std::int64_t m_expected;
    std::atomic<bool> m_stop { false };
    std::mutex m_clientMutex;
    HttpClient* m_client = nullptr;
};

namespace {

// libcurl's connection notes in the words the monitor shows.
std::string logText(const std::string& line)
{
    const std::pair<const char*, const char*> kinds[]
        = { { "Trying", "建立连接：" }, { "Connected to", "连接至：" }, { "Closing connection", "关闭连接：" } };
    for (const auto& [prefix, label] : kinds) {
        if (line.starts_with(prefix))
            return std::string(label) + line;
    }
    return line;
}

} // namespace

Download::Download() = default;

Download::~Download()
{
    cancelOperation();
    const std::lock_guard lock(m_threadMutex);
    if (m_thread)
        m_thread->join();
}

void Download::applySettings(HttpClient& client, const std::string& cookies, const std::string& referer) const
{
    client.timeout = timeout;
    client.proxy = { proxyHost, proxyPort, proxyUser, proxyPass };
    client.cookies = CookieJar::fromText(cookies);
    client.headers.clear();
    if (!referer.empty())
        client.headers.push_back("Referer: " + referer);
    for (const auto& line : text::splitLines(customHeaders))
        client.headers.push_back(line);
    if (!agent.empty())
        client.userAgent = agent;
    client.maxBodyBytes = maxBodyBytes > 0 ? maxBodyBytes : HttpClient::kDefaultMaxBodyBytes;
    client.onLog = [this](const std::string& line) {
        if (onlogStrings)
            onlogStrings(const_cast<Download&>(*this), logText(line));
    };
}

bool Download::probe(HttpClient& client, const std::atomic<bool>& stop)
{
    std::string hopUrl = url;
    std::string hopCookies = cookies;
    std::string hopReferer = referer;
    m_directed = false;
    for (int hop = 0;; ++hop) {
        applySettings(client, hopCookies, hopReferer);
        client.stopAfterHeaders = true;
        client.peekBytes = 64 * 1024; // enough to find a meta refresh
        if (!client.perform("GET", hopUrl)) {
            m_error = client.error.empty() ? "no answer from " + hopUrl : client.error;
            return false;
        }
        hopCookies = client.cookies.text();
        std::string next;
        if (client.resultCode >= 300 && client.resultCode <= 399) {
            if (const std::string location = client.responseHeader("Location"); !location.empty())
                next = text::resolveUrl(hopUrl, location);
        } else {
            text::RegexMatch refresh;
            if (text::Regex::cached("(?ig)<meta http-equiv=.refresh.*url=(.*?)[^>]>")
                    ->search(client.responseBody, 0, refresh)
                && !refresh.group(1).empty())
                next = text::resolveUrl(hopUrl, refresh.group(1));
        }
        if (next.empty() || next == hopUrl || hop >= maxRedirects || stop)
            break;
        if (onRedirect)
            onRedirect(*this, next, hopUrl, text::joinLines(client.responseHeaders), hopCookies);
        hopReferer = hopUrl;
        hopUrl = next;
        m_directed = true;
    }
    const std::string length = client.responseHeader("Content-Length");
    m_fileSize = length.empty() ? "0" : length;
    m_fileExt = extensionOfMimeType(client.responseHeader("Content-Type"));
    if (m_fileExt.empty())
        m_fileExt = extensionOfUrl(hopUrl);
    url = hopUrl;
    cookies = hopCookies;
    if (onFileInfo)
        onFileInfo(*this, DownloadStep::GetFileSize, m_fileSize);
    return true;
}

bool Download::download(HttpClient& client, std::int64_t expectedSize)
{
    // The file exists afterwards whatever the answer, as an empty one at least.
    {
        std::ofstream touch(fileName, std::ios::binary | std::ios::app);
    }
    std::error_code ignored;
    const auto held = static_cast<std::int64_t>(std::filesystem::file_size(fileName, ignored));
    m_written = false;
    if (resume && expectedSize > 0 && held == expectedSize) {
        // An earlier try got it all and stopped before anyone took note.
        m_written = true;
        if (onDoneFile)
            onDoneFile(*this, fileName, std::to_string(expectedSize));
        return true;
    }
    const bool resuming = resume && expectedSize > 0 && held > 0 && held < expectedSize;
    applySettings(client, cookies, referer);
    const bool ranged = resuming || (rangeStart >= 1 && rangeEnd >= 1);
    client.rangeStart = resuming ? held : ranged ? rangeStart : 0;
    client.rangeEnd = resuming ? expectedSize - 1 : ranged ? rangeEnd : 0;
    const std::int64_t offset = resuming ? held : 0;
    std::ofstream out;
    client.bodySink = [&](std::string_view chunk) {
        const int status = client.currentStatus();
        // A range is only appended when the server honoured it: 200 would be the whole file,
        // which replaces a partial one when resuming and is refused otherwise.
        const bool whole = !ranged || (resuming && status == 200);
        const bool wanted = whole ? status >= 200 && status <= 299 : status >= 201 && status <= 299;
        if (!wanted)
            return false;
        if (!out.is_open()) {
            // A whole download replaces the file; an old, longer copy must not leave its tail.
            out.open(fileName, std::ios::binary | (whole ? std::ios::trunc : std::ios::app));
            if (!out)
                return false;
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        m_written = true;
        return static_cast<bool>(out);
    };
    client.onProgress = [&](std::int64_t, std::int64_t received) {
        if (onProgress)
            onProgress(*this, expectedSize, offset + received);
    };
    const bool answered = client.perform("GET", url);
    out.close();
    cookies = client.cookies.text();
    if (!answered) {
        m_error = client.error.empty() ? "no answer from " + url : client.error;
        return false;
    }
    if (onDoneFile)
        onDoneFile(*this, fileName, std::to_string(expectedSize));
    const int status = client.resultCode;
    if (status < 200 || status > 299) {
        m_error = "HTTP " + std::to_string(status) + " from " + url;
        return false;
    }
    if (resume && expectedSize > 0) {
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(fileName, ignored));
        if (size != expectedSize) {
            m_error = "incomplete: " + std::to_string(size) + " of " + std::to_string(expectedSize) + " bytes";
            return false;
        }
    }
    if (!m_written && !(resume && expectedSize <= 0))
        m_error = "the server sent nothing to write";
    return true;
}

bool Download::run(DownloadStep kind, std::int64_t expectedSize)
{
    // One transfer at a time, even when two threads ask at once.
    bool idle = false;
    if (!m_busy.compare_exchange_strong(idle, true)) {
        m_error = "busy with another transfer";
        return false;
    }
    m_error.clear();
    {
        const std::lock_guard lock(m_threadMutex);
        if (m_thread)
            m_thread->join();
        if (m_cancelled) {
            // Cancelled between the probe and the download.
            m_error = "cancelled";
            m_busy = false;
            return false;
        }
        m_thread = std::make_unique<DownloadThread>(*this, kind, expectedSize);
        m_thread->start();
    }
    m_thread->join();
    const bool ok = m_thread->succeeded;
    m_busy = false;
    if (!ok && onError)
        onError(*this);
    return ok;
}

std::string Download::probeFile()
{
    m_cancelled = false;
    run(DownloadStep::GetFileSize, 0);
    return m_fileSize;
}

bool Download::downloadFile()
{
    if (m_busy)
        return false;
    m_cancelled = false;
    // No answer to the probe: the download would only wait as long again.
    if (!run(DownloadStep::GetFileSize, 0))
        return false;
    const std::string size = m_fileSize;
    if (testMode)
        return false;
    std::int64_t expected = 0;
    try {
        expected = std::stoll(size);
    } catch (...) {
        expected = 0;
    }
    // With Resume, a whole answer without a length that sent no bytes is an empty file.
    return run(DownloadStep::DownLoadFile, expected) && (m_written || (resume && expected <= 0));
}

void Download::cancelOperation()
{
    const std::lock_guard lock(m_threadMutex);
    m_cancelled = true;
    if (m_thread) {
        m_thread->terminate();
        m_thread->cancel();
    }
}

} // namespace gw::net
