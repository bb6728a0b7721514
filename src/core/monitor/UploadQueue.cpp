/*
 * Sends waiting attachments by FTP on the queue's own thread, one rule after another and one file
 * after another. A pass reads the rules from the database and opens an FTP session per rule; a
 * file is then located, read, stamped if asked and stored, and the outcome is written back to its
 * row. Events leave through post() with copied handlers and data. The client in use is shared with
 * interrupt() under m_ftpMutex, so that another thread can abort a transfer that blocks.
 */
#include "UploadQueue.h"

#include "AttachmentFile.h"
#include "core/net/FtpClient.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "core/text/AsciiCase.h"
#include "core/watermark/WaterSettings.h"
#include "core/watermark/WatermarkError.h"
#include "core/watermark/Watermarker.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace gw::monitor {

namespace {

constexpr std::chrono::milliseconds kFtpTimeout { 60000 };

// "a/b/c" → "a", "a/b", "a/b/c" (an absolute path keeps its leading "/").
std::vector<std::string> folderSteps(const std::string& path)
{
    std::vector<std::string> steps;
    // The search starts at 1, so a leading "/" makes no empty first step: "/a/b" gives "/a" and
    // "/a/b". A trailing "/" leaves no last part to add: "a/b/" gives "a" and "a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        steps.push_back(path.substr(0, slash));
    if (!path.ends_with('/'))
        steps.push_back(path);
    return steps;
}

bool readFile(const std::filesystem::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    bytes = out.str();
    // An empty file counts as read and leaves bytes empty; uploadFile sorts that case out by size.
    return static_cast<bool>(in) || in.eof();
}

} // namespace

UploadQueue::UploadQueue(tasks::Dispatcher& dispatcher, const MonitorOptions& options, std::filesystem::path home,
                         UploadEvents events)
    : QueueThread(dispatcher)
    , m_options(options)
    , m_home(std::move(home))
    , m_events(std::move(events))
{
    setDelay(options.uploadDelay);
}

UploadQueue::~UploadQueue()
{
    // Joined here and not later: the thread runs this class's runPass on members that are gone
    // once this destructor is through.
    stopAndJoin();
}

void UploadQueue::interrupt()
{
    // The lock keeps the client alive during abort(): uploadRule clears m_ftp under the same mutex
    // before its client is destroyed.
    const std::lock_guard lock(m_ftpMutex);
    if (m_ftp)
        m_ftp->abort();
}

void UploadQueue::ftpLog(const std::string& line)
{
    if (!m_events.onFtpLog)
        return;
    std::string shown = line;
    // The two-character mark is replaced, so "> PASV" shows as "发送：PASV"; lines without a mark
    // pass unchanged.
    if (shown.starts_with("> "))
        shown = "发送：" + shown.substr(2);
    else if (shown.starts_with("< "))
        shown = "接收：" + shown.substr(2);
    post([handler = m_events.onFtpLog, shown] { handler(shown); });
}

void UploadQueue::runPass(bool)
{
    // Testing m_water makes this a step of the first pass: later passes keep these settings, even
    // if the settings file has changed since.
    if (m_options.watermarkOn && !m_water) {
        // Set up on this thread, once per run of the queue, like the window's watermark.
        m_water = std::make_unique<watermark::Watermarker>();
        store::Settings settings;
        store::loadOptions(settings, store::Home::settingsPath());
        m_waterProblem = watermark::configureWatermark(*m_water, settings, store::Home::settingsPath(), m_home);
        if (!m_waterProblem.empty())
            ftpLog("水印：" + m_waterProblem);
    }
    store::Database db;
    const auto rules = store::AttachmentQueue(db).uploadRules();
    if (rules.empty())
        return;
    if (m_events.onRules)
        post([handler = m_events.onRules, rules] { handler(rules); });
    for (const auto& [ruleId, title] : rules) {
        if (stopRequested())
            break;
        uploadRule(db, ruleId, title);
    }
}

void UploadQueue::uploadRule(store::Database& db, int ruleId, const std::string& title)
{
    const model::Rule rule = store::RuleStore(db).find(ruleId).value_or(model::Rule {});
    store::AttachmentQueue queue(db);
    net::FtpClient ftp;
    ftp.host = rule.ftpHost;
    // from_chars leaves 21 in place when the text holds no number or one too big for an int.
    // "2121" gives 2121, while "0" and "70000" are read but fall back to 21 in the range check.
    int port = 21;
    std::from_chars(rule.ftpPort.data(), rule.ftpPort.data() + rule.ftpPort.size(), port);
    ftp.port = port > 0 && port < 65536 ? port : 21;
    ftp.user = rule.ftpUser;
    ftp.password = rule.ftpPassword;
    ftp.timeout = kFtpTimeout;
    ftp.onLog = [this](const std::string& line) { ftpLog(line); };
    {
        // Published before login, so that an interrupt can abort the connecting as well as a
        // transfer.
        const std::lock_guard lock(m_ftpMutex);
        m_ftp = &ftp;
    }
    // Declared after ftp and so destroyed before it: on every way out m_ftp is null by the time
    // the client goes.
    struct Release
    {
        UploadQueue& queue;
        ~Release()
        {
            const std::lock_guard lock(queue.m_ftpMutex);
            queue.m_ftp = nullptr;
        }
    } release { *this };

    const store::PendingUploads files = queue.pendingUploads(ruleId);
    // A stop that came before the client was published found nothing to abort, so the flag is
    // looked at again before the login can block.
    if (stopRequested())
        return;
    if (!ftp.login()) {
        // Without a login no file of this rule can go, so each waiting row gets the error, while
        // the event below is sent once for the rule.
        for (const auto& file : files)
            queue.uploadFailed(file.id, "FTP login failed: " + ftp.error);
        if (m_events.onLoginFailed)
            post([handler = m_events.onLoginFailed, title] { handler(title, kLoginFailed); });
        ftp.logout();
        return;
    }
    const std::string& folder = rule.ftpFolder;
    // Only a folder that cannot be entered is created, parent before child: for "a/b" first "a",
    // then "a/b".
    if (!folder.empty() && !ftp.changeFolder(folder)) {
        for (const auto& step : folderSteps(folder))
            ftp.createFolder(step);
        ftp.changeFolder(folder);
    }
    int handled = 0;
    for (const auto& file : files) {
        if (stopRequested())
            break;
        if (m_events.onCurrentFile)
            post([handler = m_events.onCurrentFile, file] { handler(file.folder, file.fileName); });
        UploadResult result;
        try {
            result = uploadFile(queue, ftp, file);
        } catch (const std::exception& e) {
            // One file's trouble never ends the pass.
            result.note = e.what();
        }
        // A file cut off by the stop is neither counted nor reported; one that was finished just
        // before it still is.
        if (stopRequested() && !result.ok)
            break;
        // Failures count too: with 5 files of which 2 fail, the last progress report still says 5
        // of 5.
        ++handled;
        if (m_events.onFileDone)
            post([handler = m_events.onFileDone, file, result] { handler(file, result); });
        if (m_events.onRuleProgress)
            post([handler = m_events.onRuleProgress, ruleId, total = static_cast<int>(files.size()), handled] {
                handler(ruleId, total, handled);
            });
    }
    ftp.logout();
}

UploadResult UploadQueue::uploadFile(store::AttachmentQueue& queue, net::FtpClient& ftp,
                                     const store::PendingUpload& file)
{
    UploadResult result;
    const auto local = attachmentFile(file.folder, file.fileName, m_home);
    if (!local) {
        result.note = "not a plain file name: " + file.fileName;
        queue.uploadFailed(file.id, result.note);
        return result;
    }
    std::error_code error;
    if (!std::filesystem::exists(*local, error)) {
        // Nothing to send, ever: the row is done with.
        queue.setUploaded(file.id, true);
        result.ok = true;
        result.note = "本地文件不存在：" + local->string();
        return result;
    }
    std::string bytes;
    if (!readFile(*local, bytes)) {
        result.note = "cannot read " + local->string();
        queue.uploadFailed(file.id, result.note);
        return result;
    }
    // ok without sent marks a row that is closed although nothing went to the server.
    if (bytes.size() < 2) {
        queue.setUploaded(file.id, true);
        result.ok = true;
        result.note = "文件为空，未上传";
        return result;
    }
    // The reason for a missing stamp goes into result.note and stays there if the upload succeeds;
    // an upload error replaces it.
    bytes = stamped(*local, std::move(bytes), result.note);
    if (stopRequested())
        return result;
    if (!ftp.store(file.fileName, bytes, true)) {
        if (stopRequested())
            return result; // stopped, not failed: the row stays as it was
        result.note = ftp.error.empty() ? "the FTP server did not take the file" : ftp.error;
        queue.uploadFailed(file.id, result.note);
        return result;
    }
    queue.setUploaded(file.id, true);
    result.ok = true;
    result.sent = true;
    return result;
}

std::string UploadQueue::stamped(const std::filesystem::path& file, std::string bytes, std::string& note)
{
    if (!m_water)
        return bytes; // the watermark is switched off: the file goes up exactly as downloaded
    const std::string extension = text::toAsciiUpper(file.extension().string());
    // Compared in upper case, so "photo.Jpg" is stamped, while a ".PNG" goes up as it is.
    if (extension != ".JPG" && extension != ".JPEG" && extension != ".BMP" && extension != ".GIF")
        return bytes;
    try {
        m_water->loadFromBlob(bytes, extension);
        m_water->createWater();
        if (extension == ".BMP")
            return m_water->saveTobmpStream();
        if (extension == ".GIF") {
            std::string gif = m_water->saveToGifStream();
            // An empty result means there is no stamped GIF to send, so the original bytes go
            // instead, without a note.
            return gif.empty() ? bytes : gif;
        }
        return m_water->saveTojpegStream(m_options.jpegQuality);
    } catch (const watermark::WatermarkError& e) {
        note = std::string("水印未加，原图上传：") + e.what();
        ftpLog(note);
        return bytes;
    }
}

} // namespace gw::monitor
