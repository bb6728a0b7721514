#include "FtpClient.h"

#include "CurlGlobal.h"
#include "core/text/LineList.h"

#include <curl/curl.h>

#include <cstring>

namespace gw::net {

namespace {

// Escapes each segment on its own so that the slashes stay separators: "my files/a#b" becomes
// "my%20files/a%23b".
std::string escapePath(CURL* easy, const std::string& path)
{
    std::string out;
    std::size_t start = 0;
    // The test is <= so that a trailing slash yields a last, empty segment: "pub/" gives "pub",
    // then "", and comes out as "pub/".
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        char* escaped = curl_easy_escape(easy, segment.c_str(), static_cast<int>(segment.size()));
        out += escaped ? escaped : "";
        curl_free(escaped);
        if (slash == std::string::npos)
            break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

} // namespace

FtpClient::FtpClient()
{
    ensureCurlGlobalInit();
    m_easy = curl_easy_init();
}

FtpClient::~FtpClient()
{
    curl_easy_cleanup(static_cast<CURL*>(m_easy));
}

int FtpClient::onDebug(void*, int type, char* data, std::size_t size, void* self)
{
    auto& client = *static_cast<FtpClient*>(self);
    if (!client.onLog || (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT))
        return 0;
    try {
        for (const auto& line : text::splitLines(std::string_view(data, size))) {
            std::string shown = line;
            // The password never reaches a log.
            if (type == CURLINFO_HEADER_OUT && (shown.starts_with("PASS ") || shown.starts_with("pass ")))
                shown = "PASS ****";
            client.onLog((type == CURLINFO_HEADER_OUT ? "> " : "< ") + shown);
        }
    } catch (...) {
        // A log line that could not be shown does not cross libcurl's C frames.
    }
    return 0;
}

// Hands libcurl the next piece of m_upload; a return of 0, once m_uploadPos has reached the end,
// tells it the upload is complete.
std::size_t FtpClient::onRead(char* buffer, std::size_t size, std::size_t count, void* self)
{
    auto& client = *static_cast<FtpClient*>(self);
    if (client.m_aborted)
        return CURL_READFUNC_ABORT;
    const std::size_t n = std::min(size * count, client.m_upload.size() - client.m_uploadPos);
    std::memcpy(buffer, client.m_upload.data() + client.m_uploadPos, n);
    client.m_uploadPos += n;
    return n;
}

// A non-zero return makes libcurl end the transfer. This also stops a call that is connecting or
// waiting for a reply, when onRead is not being called.
int FtpClient::onProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t)
{
    return static_cast<FtpClient*>(self)->m_aborted ? 1 : 0;
}

// Returns an absolute folder that ends in a slash, the form urlFor and m_folder rely on. With
// m_folder "/pub/", "new" gives "/pub/new/", "/x" gives "/x/" and an empty folder gives "/pub/".
std::string FtpClient::resolve(const std::string& folder) const
{
    std::string path = folder.starts_with('/') ? folder : m_folder + (m_folder.ends_with('/') ? "" : "/") + folder;
    if (!path.ends_with('/'))
        path += '/';
    return path;
}

std::string FtpClient::urlFor(const std::string& folder, const std::string& name) const
{
    CURL* easy = static_cast<CURL*>(m_easy);
    // "%2F" makes the path absolute rather than relative to the login folder.
    const std::string path = folder == "/" ? "" : escapePath(easy, folder.substr(1));
    return "ftp://" + host + ":" + std::to_string(port) + "/%2F" + path + escapePath(easy, name);
}

void FtpClient::prepare(const std::string& url)
{
    CURL* easy = static_cast<CURL*>(m_easy);
    if (!easy)
        return; // perform says so
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((timeout.count() + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>((timeout.count() + 999) / 1000));
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L); // binary
    // Size queries answer with header-like text on the data channel; none of it is wanted.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t size, std::size_t count, void*) { return size * count; });
    curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpClient::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &FtpClient::onDebug);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
}

bool FtpClient::perform(bool noBody)
{
    CURL* easy = static_cast<CURL*>(m_easy);
    if (!easy) {
        error = "cannot create an FTP client";
        return false;
    }
    if (noBody)
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    const CURLcode rc = curl_easy_perform(easy);
    if (rc == CURLE_OK) {
        error.clear();
        return true;
    }
    if (rc == CURLE_LOGIN_DENIED)
        error = "login refused: wrong user name or password";
    else if (m_aborted)
        error = "aborted";
    else
        error = curl_easy_strerror(rc);
    return false;
}

bool FtpClient::login()
{
    m_aborted = false;
    if (!m_easy) {
        error = "cannot create an FTP client";
        return false;
    }
    const std::string url = urlFor("/");
    prepare(url);
    m_folder = "/";
    return perform(true);
}

void FtpClient::logout()
{
    // Dropping the handle closes the control connection with QUIT.
    curl_easy_cleanup(static_cast<CURL*>(m_easy));
    m_easy = curl_easy_init();
    m_folder = "/";
}

bool FtpClient::changeFolder(const std::string& folder)
{
    const std::string target = resolve(folder);
    const std::string url = urlFor(target);
    prepare(url);
    if (!perform(true))
        return false;
    m_folder = target;
    return true;
}

bool FtpClient::createFolder(const std::string& folder)
{
    const std::string target = resolve(folder);
    const std::string url = urlFor(m_folder);
    prepare(url);
    curl_slist* commands = curl_slist_append(nullptr, ("MKD " + target.substr(0, target.size() - 1)).c_str());
    curl_easy_setopt(static_cast<CURL*>(m_easy), CURLOPT_QUOTE, commands);
    const bool ok = perform(true);
    curl_slist_free_all(commands);
    return ok;
}

std::int64_t FtpClient::remoteSize(const std::string& name)
{
    const std::string url = urlFor(m_folder, name);
    prepare(url);
    if (!perform(true))
        return -1;
    curl_off_t size = -1;
    curl_easy_getinfo(static_cast<CURL*>(m_easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size;
}

bool FtpClient::store(const std::string& name, const std::string& data, bool resume)
{
    std::int64_t offset = 0;
    if (resume) {
        const std::int64_t held = remoteSize(name);
        if (held > 0 && static_cast<std::size_t>(held) <= data.size())
            offset = held;
        if (static_cast<std::size_t>(offset) == data.size() && offset > 0)
            return true; // the server already holds all of it
    }
    const std::string url = urlFor(m_folder, name);
    prepare(url);
    CURL* easy = static_cast<CURL*>(m_easy);
    m_upload = data.substr(static_cast<std::size_t>(offset));
    m_uploadPos = 0;
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_APPEND, offset > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpClient::onRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, this);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_upload.size()));
    const bool ok = perform(false);
    m_upload.clear();
    return ok;
}

void FtpClient::abort()
{
    m_aborted = true;
}

} // namespace gw::net
