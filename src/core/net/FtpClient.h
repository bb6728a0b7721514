#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace gw::net {

// The FTP client of the attachment uploads, on libcurl: one control connection kept between
// calls, binary transfers, resume by appending what the server lacks. Every command sent and
// every reply arrives as a line through onLog, the password masked.
class FtpClient final
{
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    std::string host;
    int port = 21;
    std::string user;
    std::string password;
    std::chrono::milliseconds timeout { 30000 };
    std::function<void(const std::string& line)> onLog;

    // Connects and logs in; false with Error set (a wrong password says so).
    bool login();
    // Ends the session (QUIT).
    void logout();
    const std::string& currentFolder() const { return m_folder; }
    // An absolute folder, or one relative to the current folder.
    bool changeFolder(const std::string& folder);
    bool createFolder(const std::string& folder);
    // The size of a file in the current folder, -1 when it is not there.
    std::int64_t remoteSize(const std::string& name);
    // Stores the bytes as a file in the current folder; with resume, only what the server
    // does not hold yet is sent and appended.
    bool store(const std::string& name, const std::string& data, bool resume);
    // Ends the running transfer at once (from any thread).
    void abort();

    std::string error;

private:
    std::string urlFor(const std::string& folder, const std::string& name = {}) const;
    std::string resolve(const std::string& folder) const;
    bool perform(bool noBody);
    void prepare(const std::string& url);
    static int onDebug(void* handle, int type, char* data, std::size_t size, void* self);
    static std::size_t onRead(char* buffer, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);

    void* m_easy = nullptr;
    std::string m_folder = "/";
    std::string m_upload;
    std::size_t m_uploadPos = 0;
    std::atomic<bool> m_aborted { false };
};

} // namespace gw::net
