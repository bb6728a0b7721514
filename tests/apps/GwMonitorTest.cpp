#include "../store/TempHome.h"
#include "DemoPicture.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "FtpFixture.h"
#include "GwRunner.h"
#include "core/forum/AccountLogin.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/InstanceLock.h"
#include "core/store/RuleStore.h"
#include "core/store/Settings.h"

#include <csignal>
#include <thread>

namespace {

using gwtest::gw;

class GwMonitor : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture.server().Get("/slow.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1'000'000, "application/octet-stream",
                                     [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         return !m_stopping && sink.write(std::string(100, 's').data(), 100);
                                     });
        });
        m_fixture.start();
        const int forumId = gw::demo::storeDemoForum(m_db, m_fixture.url("/forum"));
        m_ruleId = gw::demo::storeDemoRule(m_db, forumId, m_fixture.url(""));
        gw::model::Rule rule = m_rules.find(m_ruleId).value_or(gw::model::Rule {});
        rule.ftpHost = "127.0.0.1";
        rule.ftpPort = std::to_string(m_ftp.port());
        rule.ftpUser = gwtest::FtpFixture::kUser;
        rule.ftpPassword = gwtest::FtpFixture::kPassword;
        rule.ftpFolder = "/attach";
        m_rules.saveDetails(rule);
        gw::forum::loginAccounts(m_db, m_forums.findByName("演示论坛").value_or(gw::model::Forum {}),
                                 { "alice", "bob" }, gw::forum::LoginVariant::Collector, {});
    }

    void TearDown() override { m_stopping = true; }

    void setting(const std::function<void(gw::store::Settings&)>& change)
    {
        gw::store::Settings options;
        gw::store::loadOptions(options, gw::store::Home::settingsPath());
        change(options);
        gw::store::saveOptions(options, gw::store::Home::settingsPath());
    }

    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer m_fixture;
    gw::demo::DemoSource m_source { m_fixture };
    gw::demo::DemoForum m_forum { m_fixture };
    gwtest::FtpFixture m_ftp { m_home.root() / "ftp" };
    gw::store::Database m_db;
    gw::store::RuleStore m_rules { m_db };
    gw::store::ForumStore m_forums { m_db };
    int m_ruleId = 0;
    std::atomic<bool> m_stopping { false };
};

TEST_F(GwMonitor, CollectedAttachmentsAreDownloadedStampedAndUploadedInOnePass)
{
    setting([](auto& options) {
        options.watermarkOn = true;
        options.watermarkText = "GW";
    });
    ASSERT_EQ(gw({ "collect", "演示规则" }).status, 0);
    EXPECT_EQ(gw({ "queue" }).out, "演示规则\twaiting 2, gave up 0, to upload 0, uploaded 0\n");
    ASSERT_EQ(gw({ "watch", "add", "演示规则" }).status, 0);

    const auto run = gw({ "monitor", "--once" });
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("watch: 演示规则 — 未发现更新"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("download: done"), std::string::npos) << run.out;
    EXPECT_EQ(gw({ "queue" }).out, "演示规则\twaiting 0, gave up 0, to upload 0, uploaded 2\n");

    // On the FTP server: the picture stamped, the archive as it came.
    std::vector<std::string> uploaded;
    for (const auto& entry : std::filesystem::directory_iterator(m_ftp.root() / "attach"))
        uploaded.push_back(TempHome::readBytes(entry.path()));
    ASSERT_EQ(uploaded.size(), 2u);
    EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), std::string(4096, 'r')), 1);
    EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), gw::demo::demoPicture()), 0);

    // A second pass has nothing to do.
    const auto again = gw({ "monitor", "--once", "--download", "--upload" });
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out.find("download:"), std::string::npos) << again.out;
}

TEST_F(GwMonitor, OneMonitorPerHomeAndSigtermEndsASlowTransferAtOnce)
{
    {
        gw::store::InstanceLock other("gwmon");
        ASSERT_TRUE(other.acquire());
        const auto refused = gw({ "monitor", "--once" });
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("another gw monitor holds the queues of this home"), std::string::npos)
            << refused.err;
    }
    setting([](auto& options) { options.downloadDelay = 50; });
    gw::store::Database history;
    (gw::store::AttachmentQueue(history).add(m_fixture.url("/slow.bin"), "", "att", "", "", "slow.bin", "", m_ruleId),
     true);
    const auto output = m_home.root() / "monitor.out";
    const pid_t monitor = gwtest::startGw({ "monitor", "--download" }, output);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Under way once the .part file is there (its bytes sit in a buffer for a while).
    while (!std::filesystem::exists(m_homePath / "att" / "slow.bin.part")
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = std::chrono::steady_clock::now();
    ::kill(monitor, SIGTERM);
    int status = -1;
    ASSERT_EQ(::waitpid(monitor, &status, 0), monitor);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5)); // not the transfer's end
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempHome::readBytes(output);
    const std::string said = TempHome::readBytes(output);
    EXPECT_NE(said.find("download: stopped slow.bin (left waiting)"), std::string::npos) << said;
    EXPECT_EQ(gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).fileName,
              "slow.bin");
    EXPECT_TRUE(gw::store::AttachmentQueue(history).failures(10).empty());
}

TEST_F(GwMonitor, WatchQueueAndWatermarkCommands)
{
    EXPECT_EQ(gw({ "watch", "add", "没有的规则" }).status, 1);
    EXPECT_EQ(gw({ "watch", "add", "演示规则" }).out, "1 rule watched\n");
    EXPECT_EQ(gw({ "watch", "add", "演示规则" }).status, 1);
    EXPECT_EQ(gw({ "watch", "list" }).out, std::to_string(m_ruleId) + "\t演示规则\n");
    EXPECT_EQ(gw({ "watch", "remove", std::to_string(m_ruleId) }).out, "0 rules watched\n");
    EXPECT_EQ(gw({ "watch" }).status, 2);

    gw::store::Database history;
    (gw::store::AttachmentQueue(history).add("http://127.0.0.1:1/gone.jpg", "", "att", "", "", "gone.jpg", "",
                                             m_ruleId),
     true);
    const int id = gw::store::AttachmentQueue(history).nextDownload().value_or(gw::store::QueuedAttachment {}).id;
    gw::store::AttachmentQueue(history).downloadFailed(id, "HTTP 404 from http://127.0.0.1:1/gone.jpg", 1,
                                                       std::chrono::seconds(0));
    const auto failed = gw({ "queue", "--failed" });
    EXPECT_NE(failed.out.find(std::to_string(id) + "\t演示规则\tgone.jpg\t1 tries\tgave up\tHTTP 404"),
              std::string::npos)
        << failed.out;
    EXPECT_EQ(gw({ "queue", "retry" }).status, 2);
    EXPECT_EQ(gw({ "queue", "retry", "99999" }).status, 1);
    EXPECT_EQ(gw({ "queue", "retry", "--all" }).out, "1 attachment due again\n");
    EXPECT_EQ(gw({ "queue", "--failed" }).out, "no failures\n");

    const auto in = m_home.root() / "in.jpg";
    std::ofstream(in, std::ios::binary) << gw::demo::demoPicture();
    setting([](auto& options) {
        options.watermarkText = "水印";
        options.watermarkAlign = 5;
    });
    const auto stamped = gw({ "watermark", in.string(), (m_home.root() / "out.png").string() });
    EXPECT_EQ(stamped.status, 0) << stamped.err;
    EXPECT_TRUE(stamped.out.find("160x100, 1 frame, watermark at ") != std::string::npos) << stamped.out;
    EXPECT_TRUE(TempHome::readBytes(m_home.root() / "out.png").starts_with("\x89PNG"));
    EXPECT_EQ(gw({ "watermark", in.string(), (m_home.root() / "out.tiff").string() }).status, 2);
    EXPECT_EQ(gw({ "watermark", (m_home.root() / "none.jpg").string(), (m_home.root() / "o.jpg").string() }).status, 1);
}

} // namespace
