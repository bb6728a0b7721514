/*
 * Drives the download and upload queues against a local HTTP server and a local FTP server, with
 * database rows carrying the state of each file. A test adds rows, runs a queue thread while
 * pumping the dispatcher so that its events arrive, and then compares the events, the rows and the
 * bytes on disk. Many tests run a second pass on the same queue, because what a failed file does
 * next depends on what the first pass left in its row and on disk.
 */
#include "../store/TempHome.h"
#include "DemoPicture.h"
#include "FixtureServer.h"
#include "FtpFixture.h"
#include "core/monitor/DownloadQueue.h"
#include "core/monitor/UploadQueue.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"
#include "core/tasks/Dispatcher.h"
#include "core/watermark/Watermarker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

using namespace gw::monitor;
using gw::store::QueuedAttachment;

namespace {

// The 5000 bytes run through the alphabet over and over, so a tail joined at the wrong offset
// breaks the pattern or the length. The byte at 2000, for example, is 'y', since 2000 % 26 = 24.
const std::string kFile = [] {
    std::string data;
    for (int i = 0; i < 5000; ++i)
        data += static_cast<char>('a' + i % 26);
    return data;
}();

class Queues : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& s = m_http.server();
        s.Get("/a.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(gw::demo::demoPicture(), "image/jpeg");
        });
        s.Get("/missing.jpg", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/cut.bin", [this](const httplib::Request& req, httplib::Response& res) {
            // Noted before the branch below, so that a test can check which part of the file a
            // later request asked for.
            if (req.has_header("Range"))
                m_ranges.push_back(req.get_header_value("Range"));
            // The first download (after its probe) breaks off at 2000 bytes.
            if (++m_cutRequests != 2) {
                // Serves the probe, which is request 1, and everything from request 3 on.
                res.set_content(kFile, "application/octet-stream");
                return;
            }
            // The full 5000 bytes are announced, but the provider gives up after 2000, so the
            // client sees a body shorter than promised. The first call writes the 2000 bytes from
            // offset 0; the next arrives with offset 2000 and returns false.
            res.set_content_provider(kFile.size(), "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= 2000)
                                             return false;
                                         sink.write(kFile.data() + offset, 2000 - offset);
                                         return true;
                                     });
        });
        s.Get("/slow.bin", [this](const httplib::Request&, httplib::Response& res) {
            // At 100 bytes every 50 ms the million bytes would take about 500 seconds, far longer
            // than any wait here, so the transfer cannot end by itself during a test.
            res.set_content_provider(1'000'000, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         // offset % 4000 is at most 3999, so the 100 bytes read
                                         // stay inside the 5000 of kFile. Returning false once the
                                         // flag is set ends the transfer.
                                         return !m_serverStopping && sink.write(kFile.data() + offset % 4000, 100);
                                     });
        });
        m_http.start();
        gw::model::Rule rule;
        rule.title = "附件规则";
        rule.ftpHost = "127.0.0.1";
        rule.ftpPort = std::to_string(m_ftp.port());
        rule.ftpUser = gwtest::FtpFixture::kUser;
        rule.ftpPassword = gwtest::FtpFixture::kPassword;
        rule.ftpFolder = "up/2026/12";
        // saveBasics returns the id, which has to be in the rule before saveDetails is called.
        m_ruleId = m_rules.saveBasics(rule);
        rule.id = m_ruleId;
        m_rules.saveDetails(rule);
        // With two tries the first failure leaves a row waiting and the second gives it up. A
        // delay of zero makes the failed row due again in the very next pass.
        m_options.downloadTries = 2;
        m_options.retryDelay = std::chrono::seconds(0);
    }

    // Runs before the members are destroyed, so a slow handler that is still sending stops at its
    // next chunk and does not hold up the end of the server.
    void TearDown() override { m_serverStopping = true; }

    int queueAttachment(const std::string& path, const std::string& name)
    {
        (gw::store::AttachmentQueue(m_history).add(m_http.url(path), "http://forum/att/" + name, "att", "c=1",
                                                   "GW-Test", name, m_http.url("/page.html"), m_ruleId),
         true);
        // The id is found by asking for the next download. That works because the newest row is
        // offered first, which is the one just added.
        return gw::store::AttachmentQueue(m_history).nextDownload().value_or(gw::store::QueuedAttachment {}).id;
    }

    // A downloaded attachment whose local file holds the bytes.
    int downloaded(const std::string& name, const std::string& bytes)
    {
        gw::store::AttachmentQueue(m_history).add("http://s/" + name, "", "att", "", "", name, "", m_ruleId);
        const int id = gw::store::AttachmentQueue(m_history).nextDownload().value_or(gw::store::QueuedAttachment {}).id;
        // Setting the flag by hand lets the upload queue take the file without a download pass.
        // The id has to be fetched before this, while the row still counts as waiting.
        gw::store::AttachmentQueue(m_history).setDownloaded(id, true);
        std::filesystem::create_directories(m_homePath / "att");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a queue can read it.
        std::ofstream(m_homePath / "att" / name, std::ios::binary) << bytes;
        return id;
    }

    // One pass of the queue, its events dispatched.
    void once(QueueThread& queue)
    {
        // The argument asks for a single pass, after which the thread ends by itself.
        queue.start(true);
        // The loop has to be pumped while waiting, since the events of the queue are delivered
        // through it. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(m_ui.runUntil([&] { return !queue.running(); }, std::chrono::seconds(60)));
        queue.join();
        // Events posted just before the thread ended may still be waiting, so they are delivered
        // here, before the test looks at its results.
        m_ui.processEvents();
    }

    // Reads the flag straight from the table, so the check does not rest on what the queue
    // reports. A missing row counts as not downloaded.
    bool downloadedRow(int id)
    {
        gw::store::Statement row(m_history, "SELECT DownStat FROM AttachHistory WHERE ID = ?");
        row.bindAll(id);
        return row.step() && row.boolean(0);
    }

    // The order of the members matters: m_ftp takes its folder from m_home and m_rules is built on
    // m_db, so each has to follow the one it uses. Destruction runs the other way and removes the
    // home last.
    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer m_http;
    gwtest::FtpFixture m_ftp { m_home.root() / "ftp" };
    gw::store::Database m_db;
    gw::store::RuleStore m_rules { m_db };
    gw::store::Database m_history;
    gw::tasks::LoopDispatcher m_ui;
    MonitorOptions m_options;
    int m_ruleId = 0;
    // Atomic because request handlers run on the threads of the server, not on the test thread.
    std::atomic<int> m_cutRequests { 0 };
    std::vector<std::string> m_ranges;
    std::atomic<bool> m_serverStopping { false };
};

TEST_F(Queues, OnlyAWholeDownloadCountsAndFailuresAreRetriedThenGivenUp)
{
    const int cut = queueAttachment("/cut.bin", "cut.bin");
    const int missing = queueAttachment("/missing.jpg", "missing.jpg");
    const int picture = queueAttachment("/a.jpg", "a.jpg");
    // Joined to the att folder, this name would lead one level up into the home itself, which is
    // where the test later looks for it.
    const int unsafe = queueAttachment("/a.jpg", "../escaped.jpg");
    std::vector<int> found;
    std::map<int, DownloadResult> results;
    DownloadEvents events;
    events.onFileFound = [&](const QueuedAttachment& file, const std::string&) { found.push_back(file.id); };
    events.onFileDone = [&](const QueuedAttachment& file, const DownloadResult& result) { results[file.id] = result; };
    DownloadQueue queue(m_ui, m_options, m_homePath, events);
    // One pass tries each of the four rows once, even though a failed row is due again
    // immediately.
    once(queue);

    EXPECT_EQ(found, (std::vector<int> { unsafe, picture, missing, cut })); // newest first
    EXPECT_TRUE(results[picture].ok);
    EXPECT_TRUE(downloadedRow(picture));
    EXPECT_EQ(TempHome::readBytes(m_homePath / "att" / "a.jpg"), gw::demo::demoPicture());
    // A name from the page that is not a plain file name is never written, and not tried again.
    EXPECT_TRUE(results[unsafe].gaveUp);
    EXPECT_FALSE(std::filesystem::exists(m_homePath / "escaped.jpg"));
    // An error answer and a broken transfer leave the rows waiting, nothing under the final name.
    EXPECT_NE(results[missing].error.find("404"), std::string::npos);
    EXPECT_FALSE(results[missing].gaveUp);
    EXPECT_FALSE(downloadedRow(missing));
    EXPECT_FALSE(downloadedRow(cut));
    EXPECT_FALSE(std::filesystem::exists(m_homePath / "att" / "cut.bin"));
    // The partial file keeps the 2000 bytes that arrived, and the next pass builds on it.
    EXPECT_EQ(TempHome::readBytes(m_homePath / "att" / "cut.bin.part"), kFile.substr(0, 2000));

    // The next pass continues the broken file and gives up on the second 404.
    results.clear();
    once(queue);
    EXPECT_TRUE(results[cut].ok);
    // Exactly one ranged request, from the first missing byte to the last index of a 5000-byte
    // file: 2000 to 4999.
    EXPECT_EQ(m_ranges, (std::vector<std::string> { "bytes=2000-4999" }));
    EXPECT_EQ(TempHome::readBytes(m_homePath / "att" / "cut.bin"), kFile);
    EXPECT_FALSE(std::filesystem::exists(m_homePath / "att" / "cut.bin.part"));
    EXPECT_TRUE(results[missing].gaveUp);
    const auto failures = gw::store::AttachmentQueue(m_history).failures(10);
    // The unsafe name was given up on its first try and the missing file on its second; the broken
    // download has succeeded since and is no longer listed.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].id, unsafe);
    EXPECT_EQ(failures[1].id, missing);
    EXPECT_EQ(failures[1].tries, 2);

    // Given up is given up: a third pass fetches nothing.
    results.clear();
    once(queue);
    EXPECT_TRUE(results.empty());
}

TEST_F(Queues, StoppingAbortsASlowDownloadAndLeavesItsRowWaiting)
{
    const int slow = queueAttachment("/slow.bin", "slow.bin");
    std::atomic<std::int64_t> received { 0 };
    DownloadEvents events;
    events.onProgress = [&](std::int64_t, std::int64_t bytes) { received = bytes; };
    DownloadQueue queue(m_ui, m_options, m_homePath, events);
    queue.start(true);
    // Waiting for the first bytes makes sure that the stop meets a running transfer and not a
    // queue that has yet to begin.
    ASSERT_TRUE(m_ui.runUntil([&] { return received > 0; }, std::chrono::seconds(30)));
    const auto asked = std::chrono::steady_clock::now();
    queue.requestStop();
    ASSERT_TRUE(m_ui.runUntil([&] { return !queue.running(); }, std::chrono::seconds(10)));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)); // not the 90-s timeout
    EXPECT_FALSE(downloadedRow(slow));
    EXPECT_TRUE(gw::store::AttachmentQueue(m_history).failures(10).empty()); // stopped, not failed
    // The stopped row is still the next one offered, so a later run takes it up again.
    EXPECT_EQ(gw::store::AttachmentQueue(m_history).nextDownload().value_or(gw::store::QueuedAttachment {}).id, slow);
}

TEST_F(Queues, APausedQueueWaitsAndEachPassTakesOneFile)
{
    queueAttachment("/a.jpg", "1.jpg");
    queueAttachment("/a.jpg", "2.jpg");
    m_options.downloadDelay = std::chrono::milliseconds(50);
    int done = 0;
    DownloadEvents events;
    events.onFileDone = [&](const QueuedAttachment&, const DownloadResult&) { ++done; };
    DownloadQueue queue(m_ui, m_options, m_homePath, events);
    // Paused before the start, so no file can slip through in between.
    queue.setPaused(true);
    queue.start();
    // The condition never comes true, so this pumps the loop for the full 300 ms and gives an
    // unwanted download time to show itself.
    m_ui.runUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(done, 0);
    queue.setPaused(false);
    ASSERT_TRUE(m_ui.runUntil([&] { return done == 2; }, std::chrono::seconds(30)));
    EXPECT_TRUE(std::filesystem::exists(m_homePath / "att" / "2.jpg"));
}

TEST_F(Queues, UploadsIntoTheRuleFolderAndSkipsWhatCannotBeSent)
{
    const int picture = downloaded("a.jpg", gw::demo::demoPicture());
    const int archive = downloaded("b.rar", std::string(3000, 'r'));
    // One byte, not zero, and still treated as nothing to send: the row is finished without a
    // transfer.
    const int empty = downloaded("empty.rar", "x");
    const int gone = downloaded("gone.jpg", "bytes");
    // Removed after its row was marked as downloaded, so the table promises a file that the disk
    // no longer has.
    std::filesystem::remove(m_homePath / "att" / "gone.jpg");
    std::vector<std::string> log;
    std::map<int, UploadResult> results;
    std::vector<std::pair<int, std::string>> rules;
    std::tuple<int, int, int> progress;
    UploadEvents events;
    events.onRules = [&](const auto& list) { rules = list; };
    events.onFtpLog = [&](const std::string& line) { log.push_back(line); };
    events.onFileDone = [&](const auto& file, const UploadResult& result) { results[file.id] = result; };
    events.onRuleProgress = [&](int rule, int total, int handled) { progress = { rule, total, handled }; };
    UploadQueue queue(m_ui, m_options, m_homePath, events);
    once(queue);

    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].second, "附件规则");
    // All four rows count as handled, the two that were sent as well as the two passed over.
    EXPECT_EQ(progress, std::make_tuple(m_ruleId, 4, 4));
    const auto folder = m_ftp.root() / "up" / "2026" / "12";
    // Sent as downloaded: the watermark is off.
    EXPECT_TRUE(results[picture].sent);
    EXPECT_EQ(TempHome::readBytes(folder / "a.jpg"), gw::demo::demoPicture());
    EXPECT_EQ(TempHome::readBytes(folder / "b.rar"), std::string(3000, 'r'));
    // Nothing to send: marked done without a transfer.
    EXPECT_TRUE(results[empty].ok);
    EXPECT_FALSE(results[empty].sent);
    EXPECT_TRUE(results[gone].ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.rar"));
    // The rows passed over have to leave the list too, or each later pass would meet them again.
    EXPECT_TRUE(gw::store::AttachmentQueue(m_history).pendingUploads(m_ruleId).empty());
    (void)archive;
    // The dialogue is logged in the monitor's words, the password masked.
    const auto has = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const auto& line) { return line.find(text) != line.npos; });
    };
    EXPECT_TRUE(has("发送：PASS ****"));
    EXPECT_TRUE(has("接收：230"));
    // Searches the whole log, so the password must not turn up in any line, not just the PASS one.
    EXPECT_FALSE(has(gwtest::FtpFixture::kPassword));
}

TEST_F(Queues, AWrongPasswordIsSaidOnEachPassAndTheFilesWait)
{
    gw::model::Rule rule = m_rules.find(m_ruleId).value_or(gw::model::Rule {});
    rule.ftpPassword = "wrong";
    // Saved under the id it was loaded with, so attachments queued for the fixture's rule now meet
    // the wrong password.
    m_rules.saveBasics(rule);
    m_rules.saveDetails(rule);
    const int file = downloaded("a.jpg", gw::demo::demoPicture());
    std::vector<std::string> said;
    UploadEvents events;
    events.onLoginFailed
        = [&](const std::string& title, const std::string& message) { said.push_back(title + ":" + message); };
    UploadQueue queue(m_ui, m_options, m_homePath, events);
    once(queue);
    // The second pass shows that the message is repeated and not held back after its first
    // appearance.
    once(queue);
    EXPECT_EQ(said, (std::vector<std::string>(2, "附件规则:FTP服务器连接失败，请检察规则中的FTP设置!")));
    ASSERT_EQ(gw::store::AttachmentQueue(m_history).pendingUploads(m_ruleId).size(), 1u);
    const auto failures = gw::store::AttachmentQueue(m_history).failures(10);
    // The row is both pending and listed as a failure: a refused login is recorded on the file
    // without giving it up.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].id, file);
    EXPECT_NE(failures[0].lastError.find("FTP login failed"), std::string::npos);
}

TEST_F(Queues, AnUploadCutOffMidFileResumesWithTheRestOnly)
{
    // This server breaks off the first transfer after 3000 bytes and lets the next one through, so
    // one file shows both the cut and the resumption.
    gwtest::FtpFixture dropping(m_home.root() / "dropping", 3000);
    gw::model::Rule rule = m_rules.find(m_ruleId).value_or(gw::model::Rule {});
    rule.ftpPort = std::to_string(dropping.port());
    rule.ftpFolder = "";
    m_rules.saveBasics(rule);
    m_rules.saveDetails(rule);
    std::string bytes;
    // 3000 % 251 = 239, so the byte after the cut differs from the first byte. Sending the file
    // again from its beginning would therefore spoil the comparison.
    for (int i = 0; i < 20000; ++i)
        bytes += static_cast<char>(i % 251);
    const int id = downloaded("big.rar", bytes);
    std::vector<std::string> log;
    std::map<int, UploadResult> results;
    UploadEvents events;
    events.onFtpLog = [&](const std::string& line) { log.push_back(line); };
    events.onFileDone = [&](const auto& file, const UploadResult& result) { results[file.id] = result; };
    UploadQueue queue(m_ui, m_options, m_homePath, events);
    once(queue);
    EXPECT_FALSE(results[id].ok);
    EXPECT_EQ(gw::store::AttachmentQueue(m_history).pendingUploads(m_ruleId).size(), 1u);
    EXPECT_EQ(TempHome::readBytes(dropping.root() / "big.rar"), bytes.substr(0, 3000));

    // Emptied so that the APPE found below can only come from the second pass.
    log.clear();
    once(queue);
    EXPECT_TRUE(results[id].sent);
    EXPECT_EQ(TempHome::readBytes(dropping.root() / "big.rar"), bytes);
    // APPE adds to the file already on the server, so only the missing 17000 bytes need to be
    // sent.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& line) { return line == "发送：APPE big.rar"; }));
    EXPECT_TRUE(gw::store::AttachmentQueue(m_history).pendingUploads(m_ruleId).empty());
}

TEST_F(Queues, SwitchedOnTheWatermarkStampsPicturesAndPassesWhatItCannotRead)
{
    gw::store::Settings settings;
    // The stored options are loaded first, so that saving them again changes nothing but the
    // watermark text.
    gw::store::loadOptions(settings, gw::store::Home::settingsPath());
    settings.watermarkText = "GW";
    gw::store::saveOptions(settings, gw::store::Home::settingsPath());
    // The switch and the JPEG quality come from the queue options, while the text to stamp was
    // written to the settings file above.
    m_options.watermarkOn = true;
    m_options.jpegQuality = 90;
    const int picture = downloaded("a.jpg", gw::demo::demoPicture());
    // The name promises a picture but the content is none. The upload must not fail over it: the
    // bytes go out unchanged and the result carries a note.
    const int fake = downloaded("fake.jpg", "not a picture at all");
    const int archive = downloaded("c.rar", std::string(100, 'z'));
    std::map<int, UploadResult> results;
    UploadEvents events;
    events.onFileDone = [&](const auto& file, const UploadResult& result) { results[file.id] = result; };
    UploadQueue queue(m_ui, m_options, m_homePath, events);
    once(queue);
    const auto folder = m_ftp.root() / "up" / "2026" / "12";
    const std::string stamped = TempHome::readBytes(folder / "a.jpg");
    // Different bytes show that the picture was stamped, and the type check shows that the result
    // is still a JPEG.
    EXPECT_NE(stamped, gw::demo::demoPicture());
    EXPECT_EQ(gw::watermark::sniffPictureType(stamped), "JPEG");
    EXPECT_TRUE(results[fake].sent);
    EXPECT_NE(results[fake].note.find("水印未加"), std::string::npos);
    EXPECT_EQ(TempHome::readBytes(folder / "fake.jpg"), "not a picture at all");
    EXPECT_EQ(TempHome::readBytes(folder / "c.rar"), std::string(100, 'z'));
    // A note tells of a watermark that could not be added, so a stamped picture has none.
    EXPECT_TRUE(results[picture].note.empty());
    (void)archive;
}

} // namespace
