#include "core/net/FtpClient.h"
#include "../store/TempHome.h"
#include "FtpFixture.h"

#include <gtest/gtest.h>

using gw::net::FtpClient;
using gwtest::FtpFixture;

namespace {

class Ftp : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.running()) << "pyftpdlib did not start";
        m_client.host = "127.0.0.1";
        m_client.port = m_server.port();
        m_client.user = FtpFixture::kUser;
        m_client.password = FtpFixture::kPassword;
        m_client.timeout = std::chrono::milliseconds(5000);
        m_client.onLog = [this](const std::string& line) { m_log += line + "\n"; };
    }

    TempHome m_home;
    FtpFixture m_server { m_home.root() / "ftp" };
    FtpClient m_client;
    std::string m_log;
};

TEST_F(Ftp, LogsInAndNeverLogsThePassword)
{
    ASSERT_TRUE(m_client.login()) << m_client.error;
    EXPECT_NE(m_log.find("> USER uploader"), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("> PASS ****"), std::string::npos) << m_log;
    EXPECT_EQ(m_log.find(FtpFixture::kPassword), std::string::npos);
    m_client.logout();

    m_client.password = "wrong";
    EXPECT_FALSE(m_client.login());
    EXPECT_NE(m_client.error.find("wrong user name or password"), std::string::npos) << m_client.error;
}

TEST_F(Ftp, FoldersAndResumedUploads)
{
    ASSERT_TRUE(m_client.login()) << m_client.error;
    EXPECT_TRUE(m_client.createFolder("pics")) << m_client.error;
    EXPECT_TRUE(m_client.changeFolder("pics")) << m_client.error;
    EXPECT_EQ(m_client.currentFolder(), "/pics/");
    EXPECT_FALSE(m_client.changeFolder("/no/such/folder"));
    EXPECT_EQ(m_client.currentFolder(), "/pics/");

    std::string data;
    for (int i = 0; i < 100000; ++i)
        data += static_cast<char>(i % 251);
    EXPECT_EQ(m_client.remoteSize("a.bin"), -1);
    ASSERT_TRUE(m_client.store("a.bin", data, false)) << m_client.error;
    EXPECT_EQ(m_client.remoteSize("a.bin"), 100000);
    EXPECT_EQ(TempHome::readBytes(m_server.root() / "pics" / "a.bin"), data);

    // Resume: the server holds the first part; only the rest is sent and appended.
    std::ofstream(m_server.root() / "pics" / "b.bin", std::ios::binary) << data.substr(0, 30000);
    ASSERT_TRUE(m_client.store("b.bin", data, true)) << m_client.error;
    EXPECT_EQ(TempHome::readBytes(m_server.root() / "pics" / "b.bin"), data);
    EXPECT_NE(m_log.find("APPE b.bin"), std::string::npos) << m_log;
    ASSERT_TRUE(m_client.store("b.bin", data, true));
    EXPECT_EQ(TempHome::readBytes(m_server.root() / "pics" / "b.bin"), data);
    m_client.logout();
}

} // namespace
