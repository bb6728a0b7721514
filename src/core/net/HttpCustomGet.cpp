#include "HttpCustomGet.h"

#include "HttpClient.h"
#include "MimeTypes.h"
#include "ThreadTask.h"
#include "core/text/LineList.h"
#include "core/text/Regex.h"
#include "core/text/UrlResolver.h"

#include <filesystem>
#include <fstream>

namespace gw::net {

// The thread one operation of the component runs on.
class DownloadThread final : public Task
{
public:
    DownloadThread(Download& owner, DownloadStep kind, std::int64_t expected)
        : m_owner(owner)
        , m_kind(kind)
        , m_expected(expected)
    {
    }

    void Run() override
    {
        if (Terminated())
            return;
        HttpClient client;
        {
            const std::lock_guard lock(m_clientMutex);
            m_client = &client;
        }
        Succeeded = m_kind == DownloadStep::GetFileSize ? m_owner.probe(client, m_stop)
                                                        : m_owner.download(client, m_expected);
        const std::lock_guard lock(m_clientMutex);
        m_client = nullptr;
    }

    void Cancel() override
    {
        // The flag stops probe between two hops; Abort ends a transfer that is already running.
        m_stop = true;
        const std::lock_guard lock(m_clientMutex);
        if (m_client)
            m_client->Abort();
    }

private:
    Download& m_owner;
    DownloadStep m_kind;
    std::int64_t m_expected;
    std::atomic<bool> m_stop { false };
    // Guards m_client and is held across Abort, so Run cannot leave and destroy the client in the
    // middle of that call.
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
        // The label goes in front of the whole line, so the host or address in the note stays
        // readable; a line with no known prefix passes unchanged.
        if (line.starts_with(prefix))
            return std::string(label) + line;
    }
    return line;
}

} // namespace

Download::Download() = default;

Download::~Download()
{
    CancelOperation();
    const std::lock_guard lock(m_threadMutex);
    if (m_thread)
        m_thread->Join();
}

void Download::applySettings(HttpClient& client, const std::string& cookies, const std::string& referer) const
{
    client.Timeout = Timeout;
    client.Proxy = { ProxyHost, ProxyPort, ProxyUser, ProxyPass };
    client.cookies = CookieJar::fromText(cookies);
    client.Headers.clear();
    if (!referer.empty())
        client.Headers.push_back("Referer: " + referer);
    for (const auto& line : text::splitLines(CustomHeaders))
        client.Headers.push_back(line);
    if (!Agent.empty())
        client.userAgent = Agent;
    client.MaxBodyBytes = MaxBodyBytes > 0 ? MaxBodyBytes : HttpClient::kDefaultMaxBodyBytes;
    client.OnLog = [this](const std::string& line) {
        if (OnlogStrings)
            OnlogStrings(const_cast<Download&>(*this), logText(line));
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
        client.StopAfterHeaders = true;
        client.PeekBytes = 64 * 1024; // enough to find a meta refresh
        if (!client.Perform("GET", hopUrl)) {
            m_error = client.Error.empty() ? "no answer from " + hopUrl : client.Error;
            return false;
        }
        hopCookies = client.cookies.text();
        std::string next;
        if (client.ResultCode >= 300 && client.ResultCode <= 399) {
            if (const std::string location = client.responseHeader("Location"); !location.empty())
                next = text::ResolveURL(hopUrl, location);
        } else {
            text::RegexMatch refresh;
            if (text::Regex::cached("(?ig)<meta http-equiv=.refresh.*url=(.*?)[^>]>")
                    ->search(client.ResponseBody, 0, refresh)
                && !refresh.group(1).empty())
                next = text::ResolveURL(hopUrl, refresh.group(1));
        }
        if (next.empty() || next == hopUrl || hop >= MaxRedirects || stop)
            break;
        if (OnRedirect)
            OnRedirect(*this, next, hopUrl, text::joinLines(client.ResponseHeaders), hopCookies);
        hopReferer = hopUrl;
        hopUrl = next;
        m_directed = true;
    }
    const std::string length = client.responseHeader("Content-Length");
    m_fileSize = length.empty() ? "0" : length;
    m_fileExt = ExtensionOfMimeType(client.responseHeader("Content-Type"));
    if (m_fileExt.empty())
        m_fileExt = ExtensionOfUrl(hopUrl);
    url = hopUrl;
    cookies = hopCookies;
    if (OnFileInfoR)
        OnFileInfoR(*this, DownloadStep::GetFileSize, m_fileSize);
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
    if (Resume && expectedSize > 0 && held == expectedSize) {
        // An earlier try got it all and stopped before anyone took note.
        m_written = true;
        if (OnDoneFile)
            OnDoneFile(*this, fileName, std::to_string(expectedSize));
        return true;
    }
    const bool resuming = Resume && expectedSize > 0 && held > 0 && held < expectedSize;
    applySettings(client, cookies, referer);
    const bool ranged = resuming || (RangeStart >= 1 && RangeEnd >= 1);
    client.RangeStart = resuming ? held : ranged ? RangeStart : 0;
    client.RangeEnd = resuming ? expectedSize - 1 : ranged ? RangeEnd : 0;
    const std::int64_t offset = resuming ? held : 0;
    std::ofstream out;
    client.BodySink = [&](std::string_view chunk) {
        const int status = client.CurrentStatus();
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
    client.OnProgress = [&](std::int64_t, std::int64_t received) {
        if (OnProgress)
            OnProgress(*this, expectedSize, offset + received);
    };
    const bool answered = client.Perform("GET", url);
    out.close();
    cookies = client.cookies.text();
    if (!answered) {
        m_error = client.Error.empty() ? "no answer from " + url : client.Error;
        return false;
    }
    if (OnDoneFile)
        OnDoneFile(*this, fileName, std::to_string(expectedSize));
    const int status = client.ResultCode;
    if (status < 200 || status > 299) {
        m_error = "HTTP " + std::to_string(status) + " from " + url;
        return false;
    }
    if (Resume && expectedSize > 0) {
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(fileName, ignored));
        if (size != expectedSize) {
            m_error = "incomplete: " + std::to_string(size) + " of " + std::to_string(expectedSize) + " bytes";
            return false;
        }
    }
    if (!m_written && !(Resume && expectedSize <= 0))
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
            m_thread->Join();
        if (m_cancelled) {
            // Cancelled between the probe and the download.
            m_error = "cancelled";
            m_busy = false;
            return false;
        }
        m_thread = std::make_unique<DownloadThread>(*this, kind, expectedSize);
        m_thread->Start();
    }
    m_thread->Join();
    const bool ok = m_thread->Succeeded;
    m_busy = false;
    if (!ok && OnError)
        OnError(*this);
    return ok;
}

std::string Download::ProbeFile()
{
    m_cancelled = false;
    run(DownloadStep::GetFileSize, 0);
    return m_fileSize;
}

bool Download::DownloadFile()
{
    if (m_busy)
        return false;
    m_cancelled = false;
    // No answer to the probe: the download would only wait as long again.
    if (!run(DownloadStep::GetFileSize, 0))
        return false;
    const std::string size = m_fileSize;
    if (TestMode)
        return false;
    std::int64_t expected = 0;
    try {
        expected = std::stoll(size);
    } catch (...) {
        expected = 0;
    }
    // With Resume, a whole answer without a length that sent no bytes is an empty file.
    return run(DownloadStep::DownLoadFile, expected) && (m_written || (Resume && expected <= 0));
}

void Download::CancelOperation()
{
    const std::lock_guard lock(m_threadMutex);
    m_cancelled = true;
    if (m_thread) {
        m_thread->Terminate();
        m_thread->Cancel();
    }
}

} // namespace gw::net
