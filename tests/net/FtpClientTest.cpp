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
        ASSERT_TRUE(server.running()) << "pyftpdlib did not start";
        client.host = "127.0.0.1";
        client.port = server.port();
        client.user = FtpFixture::kUser;
        client.password = FtpFixture::kPassword;
        client.Timeout = std::chrono::milliseconds(5000);
        client.OnLog = [this](const std::string& line) { log += line + "\n"; };
    }

    TempHome home;
    FtpFixture server { home.root() / "ftp" };
    FtpClient client;
    std::string log;
};

TEST_F(Ftp, LogsInAndNeverLogsThePassword)
{
    ASSERT_TRUE(client.Login()) << client.Error;
    EXPECT_NE(log.find("> USER uploader"), std::string::npos) << log;
    EXPECT_NE(log.find("> PASS ****"), std::string::npos) << log;
    EXPECT_EQ(log.find(FtpFixture::kPassword), std::string::npos);
    client.Logout();

    client.password = "wrong";
    EXPECT_FALSE(client.Login());
    EXPECT_NE(client.Error.find("wrong user name or password"), std::string::npos) << client.Error;
}

TEST_F(Ftp, FoldersAndResumedUploads)
{
    ASSERT_TRUE(client.Login()) << client.Error;
    EXPECT_TRUE(client.CreateFolder("pics")) << client.Error;
    EXPECT_TRUE(client.ChangeFolder("pics")) << client.Error;
    EXPECT_EQ(client.CurrentFolder(), "/pics/");
    EXPECT_FALSE(client.ChangeFolder("/no/such/folder"));
    EXPECT_EQ(client.CurrentFolder(), "/pics/");

    std::string data;
    for (int i = 0; i < 100000; ++i)
        data += static_cast<char>(i % 251);
    EXPECT_EQ(client.RemoteSize("a.bin"), -1);
    ASSERT_TRUE(client.Store("a.bin", data, false)) << client.Error;
    EXPECT_EQ(client.RemoteSize("a.bin"), 100000);
    EXPECT_EQ(TempHome::readBytes(server.root() / "pics" / "a.bin"), data);

    // Resume: the server holds the first part; only the rest is sent and appended.
    std::ofstream(server.root() / "pics" / "b.bin", std::ios::binary) << data.substr(0, 30000);
    ASSERT_TRUE(client.Store("b.bin", data, true)) << client.Error;
    EXPECT_EQ(TempHome::readBytes(server.root() / "pics" / "b.bin"), data);
    EXPECT_NE(log.find("APPE b.bin"), std::string::npos) << log;
    ASSERT_TRUE(client.Store("b.bin", data, true));
    EXPECT_EQ(TempHome::readBytes(server.root() / "pics" / "b.bin"), data);
    client.Logout();
}

} // namespace
