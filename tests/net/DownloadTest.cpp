#include "core/net/Download.h"
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "core/net/MimeTypes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

using namespace gw::net;

namespace {

// The alphabet repeats every 26 bytes, so the resume points fall in mid-cycle: byte 1000 is 'm'
// and byte 2000 is 'y'. Data joined at the wrong place would therefore differ from this.
const std::string kFile = [] {
    std::string data;
    for (int i = 0; i < 5000; ++i)
        data += static_cast<char>('a' + i % 26);
    return data;
}();

class DownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& s = m_fixture.server();
        s.Get("/file.rar", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(kFile, "application/octet-stream"); // ranges honoured by the server (206)
            (void)req;
        });
        s.Get("/photo",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("jpegbytes", "image/jpeg"); });
        s.Get("/whole-only.zip", [](const httplib::Request&, httplib::Response& res) {
            // Ignores Range and always answers 200 with the whole file.
            res.status = 200;
            res.body = kFile;
            res.set_header("Content-Type", "application/zip");
        });
        s.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", m_fixture.url("/refresh"));
            res.set_header("Set-Cookie", "hop=1");
        });
        s.Get("/refresh", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><meta http-equiv=\"refresh\" content=\"0;url=/file.rar\"></html>", "text/html");
        });
        s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", m_fixture.url("/loop2"));
        });
        s.Get("/loop2", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", m_fixture.url("/loop"));
        });
        s.Get("/cut.bin", [this](const httplib::Request&, httplib::Response& res) {
            // The second request (the first download after its probe) breaks off at 2000 bytes.
            if (++m_cutRequests != 2) {
                res.set_content(kFile, "application/octet-stream");
                return;
            }
            res.set_content_provider(kFile.size(), "application/octet-stream",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= 2000)
                                             return false;
                                         sink.write(kFile.data() + offset, 2000 - offset);
                                         return true;
                                     });
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/html");
        });
        m_fixture.start();
    }

    gw::demo::FixtureServer m_fixture;
    TempHome m_home;
    std::atomic<int> m_cutRequests { 0 };
};

TEST_F(DownloadTest, ProbeReportsSizeAndType)
{
    Download get;
    get.url = m_fixture.url("/photo");
    EXPECT_EQ(get.probeFile(), "9");
    EXPECT_EQ(get.fileExt(), "jpg");
    get.url = m_fixture.url("/file.rar?x=1");
    EXPECT_EQ(get.probeFile(), "5000");
    EXPECT_EQ(get.fileExt(), "rar"); // octet-stream says nothing: the address's extension
    EXPECT_FALSE(get.directedUrl());
}

TEST_F(DownloadTest, ProbeFollowsRedirectsToTheFinalAnswer)
{
    Download get;
    std::vector<std::string> hops;
    get.onRedirect = [&](Download&, const std::string& next, const std::string&, const std::string&,
                         const std::string&) { hops.push_back(next); };
    get.url = m_fixture.url("/moved");
    EXPECT_EQ(get.probeFile(), "5000");
    EXPECT_EQ(get.fileExt(), "rar");
    EXPECT_TRUE(get.directedUrl());
    EXPECT_EQ(get.url, m_fixture.url("/file.rar"));
    EXPECT_EQ(hops, (std::vector<std::string> { m_fixture.url("/refresh"), m_fixture.url("/file.rar") }));
    EXPECT_NE(get.cookies.find("hop=1"), std::string::npos);

    Download loop;
    loop.url = m_fixture.url("/loop");
    loop.probeFile();
    EXPECT_TRUE(loop.directedUrl()); // gave up after five hops instead of going round forever
}

TEST_F(DownloadTest, DownloadsResumesAndRefusesWholeAnswersToRanges)
{
    const auto file = m_home.root() / "file.rar";
    {
        std::ofstream(file, std::ios::binary) << std::string(9000, 'z'); // an older, longer copy
    }
    Download get;
    std::int64_t lastProgress = 0;
    std::string doneSize;
    get.onProgress = [&](Download&, std::int64_t, std::int64_t read) { lastProgress = read; };
    get.onDoneFile = [&](Download&, const std::string&, const std::string& size) { doneSize = size; };
    get.url = m_fixture.url("/file.rar");
    get.fileName = file.string();
    EXPECT_TRUE(get.downloadFile());
    EXPECT_EQ(TempHome::readBytes(file), kFile);
    EXPECT_EQ(doneSize, "5000");
    EXPECT_EQ(lastProgress, 5000);

    // Resume: the first 1000 bytes are there, the rest is asked for as a range.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kFile.substr(0, 1000);
    get.rangeStart = 1000;
    get.rangeEnd = 4999;
    EXPECT_TRUE(get.downloadFile());
    EXPECT_EQ(TempHome::readBytes(file), kFile);

    // A server that ignores the range answers 200 with everything: nothing is appended.
    const auto partial = m_home.root() / "partial.zip";
    std::ofstream(partial, std::ios::binary) << kFile.substr(0, 1000);
    Download whole;
    whole.url = m_fixture.url("/whole-only.zip");
    whole.fileName = partial.string();
    whole.rangeStart = 1000;
    whole.rangeEnd = 4999;
    EXPECT_FALSE(whole.downloadFile());
    EXPECT_EQ(TempHome::readBytes(partial), kFile.substr(0, 1000));
}

TEST_F(DownloadTest, FailuresWriteNothing)
{
    const auto file = m_home.root() / "missing.bin";
    Download get;
    bool doneRaised = false;
    int errors = 0;
    get.onDoneFile = [&](Download&, const std::string&, const std::string&) { doneRaised = true; };
    get.onError = [&](Download&) { ++errors; };
    get.url = m_fixture.url("/missing");
    get.fileName = file.string();
    EXPECT_FALSE(get.downloadFile());
    EXPECT_TRUE(doneRaised);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    get.url = gw::demo::refusedUrl();
    get.timeout = std::chrono::milliseconds(2000);
    EXPECT_FALSE(get.downloadFile());
    EXPECT_GE(errors, 1);
}

TEST_F(DownloadTest, ResumingCountsOnlyWholeFiles)
{
    const auto part = m_home.root() / "cut.bin.part";
    Download get;
    get.resume = true;
    get.fileName = part.string();
    get.url = m_fixture.url("/cut.bin");
    // Broken off mid-body: not done, and the bytes that came stay for the next try.
    EXPECT_FALSE(get.downloadFile());
    EXPECT_FALSE(get.lastError().empty());
    EXPECT_EQ(TempHome::readBytes(part), kFile.substr(0, 2000));
    // The next try asks for the rest only.
    std::int64_t lastProgress = 0;
    get.onProgress = [&](Download&, std::int64_t, std::int64_t read) { lastProgress = read; };
    EXPECT_TRUE(get.downloadFile());
    EXPECT_EQ(TempHome::readBytes(part), kFile);
    EXPECT_EQ(lastProgress, 5000);
    EXPECT_TRUE(get.lastError().empty());
    // A whole file needs nothing more.
    EXPECT_TRUE(get.downloadFile());
    EXPECT_EQ(TempHome::readBytes(part), kFile);

    // An error status is a failure that says so.
    get.fileName = (m_home.root() / "missing.part").string();
    get.url = m_fixture.url("/missing");
    EXPECT_FALSE(get.downloadFile());
    EXPECT_NE(get.lastError().find("HTTP 404"), std::string::npos);
}

TEST_F(DownloadTest, CancelEndsAWaitingOperation)
{
    gw::demo::SilentServer silent;
    Download get;
    get.url = silent.url("/slow.bin");
    get.timeout = std::chrono::milliseconds(60000);
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        get.cancelOperation();
    });
    const auto started = std::chrono::steady_clock::now();
    get.probeFile();
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(get.busy());
}

TEST(MimeTypes, TableThenAddress)
{
    EXPECT_EQ(extensionOfMimeType("image/GIF; charset=x"), "gif");
    EXPECT_EQ(extensionOfMimeType("application/octet-stream"), "");
    EXPECT_EQ(extensionOfUrl("http://h/a/b.tar.gz?x=1.exe#y"), "gz");
    EXPECT_EQ(extensionOfUrl("http://h.com/"), "");
    EXPECT_EQ(extensionOfUrl("http://h.com"), "");
}

} // namespace
