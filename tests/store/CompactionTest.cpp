#include "core/store/Compaction.h"
#include "TempHome.h"
#include "core/store/Database.h"
#include "core/store/History.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::store;

namespace {

TEST(Compaction, ShrinksAFileWithDeletedRowsAndRefusesOneInUse)
{
    TempHome home;
    Home::ensure();
    {
        gw::store::Database history;
        const std::string body(4000, 'x');
        Transaction group(history);
        for (int i = 0; i < 500; ++i)
            gw::store::History(history).add(1, "http://a/" + std::to_string(i), false, body, "t");
        group.commit();
        EXPECT_EQ(gw::store::History(history).removeBetween(0, "0000-00-00 00:00:00", "9999-12-31 23:59:59"), 500);
    }
    const auto file = Home::databasePath();

    // Another program with the database open: nothing changes.
    {
        Database other(file); // open and idle
        const std::string before = TempHome::readBytes(file);
        const auto refused = compactDatabase(file);
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.inUse);
        EXPECT_EQ(refused.message, "the database is in use by another program");
        EXPECT_EQ(TempHome::readBytes(file), before);
    }

    const auto done = compactDatabase(file);
    ASSERT_TRUE(done.ok) << done.message;
    EXPECT_LT(done.sizeAfter, done.sizeBefore / 4);
    // The file is a working database in write-ahead mode again.
    Database again(file);
    Statement mode(again, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
    EXPECT_FALSE(compactDatabase(home.root() / "missing.db").ok);
}

} // namespace
