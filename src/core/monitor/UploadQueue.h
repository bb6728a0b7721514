#pragma once

#include "MonitorEvents.h"
#include "MonitorOptions.h"
#include "QueueThread.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace gw::net {
class FtpClient;
}

namespace gw::watermark {
class Watermarker;
}

namespace gw::monitor {

// The upload queue: each pass takes the rules with downloaded, not yet uploaded attachments and
// stores their files on the rule's FTP server, in the rule's folder, continuing a file the
// server holds part of. With the watermark switched on, JPEG, BMP and GIF files are stamped
// first (a picture that cannot be read goes up unchanged, the reason logged). A file that could
// not be sent stays waiting with its error.
class UploadQueue final : public QueueThread
{
public:
    static constexpr const char* kLoginFailed = "FTP服务器连接失败，请检察规则中的FTP设置!";

    UploadQueue(tasks::Dispatcher& dispatcher, const MonitorOptions& options, std::filesystem::path home,
                UploadEvents events);
    ~UploadQueue() override;

protected:
    void runPass(bool once) override;
    void interrupt() override;

private:
    void uploadRule(store::Database& db, int ruleId, const std::string& title);
    UploadResult uploadFile(store::AttachmentQueue& queue, net::FtpClient& ftp, const store::PendingUpload& file);
    // The bytes to send: the file, or the stamped picture. note says why a stamp was left off.
    std::string stamped(const std::filesystem::path& file, std::string bytes, std::string& note);
    void ftpLog(const std::string& line);

    MonitorOptions m_options;
    std::filesystem::path m_home;
    UploadEvents m_events;
    std::unique_ptr<watermark::Watermarker> m_water;
    std::string m_waterProblem;
    std::mutex m_ftpMutex;
    net::FtpClient* m_ftp = nullptr; // the client of the rule being uploaded, for Interrupt
};

} // namespace gw::monitor
