#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gw::demo {

// A real FTP server on 127.0.0.1 with a free port: Debian's pyftpdlib (python3-pyftpdlib),
// serving a folder to one user with write rights. Stopped when destroyed. The command, given
// the port, may name another server script (the tests' one breaks uploads off on purpose).
class FtpServer
{
public:
    static constexpr const char* kUser = "uploader";
    static constexpr const char* kPassword = "ftp-secret-9";

    using Command = std::function<std::vector<std::string>(int port)>;

    explicit FtpServer(std::filesystem::path root, Command command = {});
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool running() const { return m_ready; }
    int port() const { return m_port; }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    int m_port = 0;
    pid_t m_pid = -1;
    bool m_ready = false;
};

} // namespace gw::demo
