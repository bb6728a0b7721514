// What only the server backend has to show; the store's other suites run on it too.
#include "TempHome.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/StoreError.h"

#include <gtest/gtest.h>

using namespace gw::store;

namespace {

// Registered during static initialisation, before main runs the tests; GoogleTest takes ownership
// of the object. Its SetUp skips the tests when no cluster is configured.
[[maybe_unused]] testing::Environment* const kNeedsServer = testing::AddGlobalTestEnvironment(new NeedsServer);

TEST(ServerStore, TheHomeDataIsOnTheServer)
{
    TempHome home;
    Home::ensure();
    EXPECT_TRUE(Home::databaseLocation().string().starts_with("postgresql://"));
    EXPECT_FALSE(std::filesystem::exists(Home::databasePath())) << "no file beside the server";
    Database db;
    EXPECT_TRUE(db.isServer());
    History(db).add(1, "http://Site.com/a.html", false, "<p>x</p>", "标题");
    Database other;
    // The lookup differs from the stored address in the case of both host and path, and it runs
    // through a second Database object.
    EXPECT_TRUE(History(other).contains("http://site.com/A.HTML"));
}

TEST(ServerStore, MessagesNeverShowThePassword)
{
    const std::string url = std::string(ServerDatabase::clusterUrl()).replace(13, 3, "gw:s3cret@") + "_missing";
    try {
        Database db(url);
        FAIL() << "opened a missing database";
    } catch (const StoreError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        EXPECT_NE(message.find("gw:***@"), std::string::npos) << message;
    }
}

} // namespace
