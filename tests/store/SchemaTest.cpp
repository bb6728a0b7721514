/*
 * Checks the database layer from the file upwards: the schema a new or older file ends up with,
 * how connections and statements are reused, writes from several threads, and where the home
 * folder lies. The schema tests compare the real columns with Schema::tables(), so that table list
 * is the reference for both creation and upgrade. The tests with nested blocks rely on scope:
 * leaving a block ends its Database, and the next one on the same file may be handed the idle
 * connection. Each test makes its own TempHome first, since paths and settings are resolved
 * through it.
 */
#include "core/store/Schema.h"
#include "TempHome.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/Settings.h"
#include "core/store/StoreError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace gw::store;

namespace {

std::vector<std::string> columnsOf(Database& db, const std::string& table)
{
    Statement statement(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
    statement.bindAll(table);
    std::vector<std::string> names;
    while (statement.step())
        names.push_back(statement.text(0));
    return names;
}

std::string pragma(Database& db, const std::string& name)
{
    Statement statement(db, "PRAGMA " + name);
    return statement.step() ? statement.text(0) : "";
}

// A commit is in the log when it returns (a crash keeps it); a home that asks for it has every
// commit on the disk too, also on a connection kept from before it asked.
TEST(Schema, CommitsReachTheDiskWhenTheSettingsSaySo)
{
    TempHome home;
    Home::ensure();
    {
        Database db(Home::databasePath());
        // SQLite reports synchronous as a number: 1 is NORMAL, 2 is FULL. In WAL mode, only FULL
        // syncs the log at each commit.
        EXPECT_EQ(pragma(db, "synchronous"), "1");
    }
    Settings options;
    // The current options are loaded before the one switch is changed, because saveOptions writes
    // the whole object.
    loadOptions(options, Home::settingsPath());
    options.syncEveryCommit = true;
    saveOptions(options, Home::settingsPath());
    // This may be the connection idle since the block above, opened when the setting was still
    // off, so the level has to be applied on reuse too.
    Database again(Home::databasePath());
    EXPECT_EQ(pragma(again, "synchronous"), "2");
    // The connection in use by the previous object is not idle, so this one covers the path of a
    // second connection open at the same time.
    Database fresh(Home::databasePath());
    EXPECT_EQ(pragma(fresh, "synchronous"), "2");
}

TEST(Schema, NewHomeHoldsTheTablesInTheirColumnOrder)
{
    TempHome home;
    EXPECT_EQ(Home::ensure(), home.home());
    for (const char* entry : { "Data/GW.db", "SysConfig.ini", "extensions", "HtmlWizard", "skins", "RssInfo.ini" })
        EXPECT_TRUE(std::filesystem::exists(home.home() / entry)) << entry;

    Database db(Home::databasePath());
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(Schema::kVersion));
    EXPECT_EQ(pragma(db, "journal_mode"), "wal");
    // The table count is pinned here, and the column count of SiteList below, so adding a table or
    // a column there means changing these numbers as well.
    ASSERT_EQ(Schema::tables().size(), 18u);
    for (const auto& table : Schema::tables()) {
        std::vector<std::string> expected;
        for (const auto& column : table.columns)
            expected.push_back(column.name);
        EXPECT_EQ(columnsOf(db, table.name), expected) << table.name;
    }
    const auto siteList = columnsOf(db, "SiteList");
    EXPECT_EQ(siteList.size(), 73u);
    EXPECT_EQ(siteList[0], "ID");
    EXPECT_EQ(siteList[1], "Title");
    // Index 4 is the fifth column. Fixed positions are checked besides the comparison above, which
    // would follow along if the declared order itself changed.
    EXPECT_EQ(columnsOf(db, "ResLib")[4], "PGDStartStr");

    Statement kinds(db, "SELECT COUNT(*) FROM ElementInfo");
    ASSERT_TRUE(kinds.step());
    EXPECT_EQ(kinds.integer(0), 13);
    // Opening again changes nothing.
    EXPECT_NO_THROW(Home::ensure());
    Statement again(db, "SELECT COUNT(*) FROM ElementInfo");
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.integer(0), 13);
}

// An old file is imitated by opening a current one, taking away what came later and setting the
// version back; the next open then has to upgrade it. A column added to the schema later belongs
// in the lists here too, or its upgrade goes untested.
TEST(Schema, AnOlderDatabaseGetsTheNewTablesAndColumnsAndKeepsItsRows)
{
    TempHome home;
    const auto file = home.root() / "old.db";
    {
        Database db(file);
        // What the first version wrote: no post log, no posting settings, no synonym or automatic
        // extraction switch.
        db.exec("DROP TABLE PostLog");
        // SQLite drops one column per ALTER TABLE statement, hence the loops.
        for (const char* column : { "EmptyPostOK", "PostInterval", "DailyQuota", "FloodInfo", "AutoLogin",
                                    "LoginNextPattern", "PostCheckURL", "TargetKind", "PostStatus", "UploadImages" })
            db.exec(std::string("ALTER TABLE BBsConfig DROP COLUMN ") + column);
        db.exec("ALTER TABLE SiteList DROP COLUMN SkipSynonyms");
        db.exec("ALTER TABLE SiteList DROP COLUMN AutoContent");
        for (const char* column : { "SkipSimilar", "Render", "RenderWait", "RenderTimeout" })
            db.exec(std::string("ALTER TABLE SiteList DROP COLUMN ") + column);
        for (const char* column : { "DownTries", "LastError", "RetryAt", "GaveUp" })
            db.exec(std::string("ALTER TABLE AttachHistory DROP COLUMN ") + column);
        db.exec("INSERT INTO AttachHistory (URL, DownStat, UploadStat) VALUES ('http://s/a.jpg', 0, 0)");
        db.exec("INSERT INTO BBsConfig (BBSNAME, PostOKinfo) VALUES ('旧论坛', 'ok')");
        // The version number is stored in the database file, and setting it back to 1 is what
        // marks the file as old for the next open.
        db.exec("PRAGMA user_version = 1");
    }
    Database db(file);
    EXPECT_EQ(pragma(db, "user_version"), std::to_string(Schema::kVersion));
    for (const auto& table : Schema::tables()) {
        std::vector<std::string> expected;
        for (const auto& column : table.columns)
            expected.push_back(column.name);
        // The comparison includes order. SQLite's ADD COLUMN appends, so with an upgrade done that
        // way, a new column has to be declared after the existing ones of its table.
        EXPECT_EQ(columnsOf(db, table.name), expected) << table.name;
    }
    Statement row(db, "SELECT BBSNAME, PostOKinfo, PostInterval, FloodInfo, TargetKind, UploadImages FROM BBsConfig");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), "旧论坛");
    EXPECT_EQ(row.text(1), "ok");
    EXPECT_EQ(row.integer(2), 0);
    EXPECT_EQ(row.text(3), "");
    // An old forum posts through its form, and would upload pictures if it became a REST target.
    EXPECT_EQ(row.text(4), "");
    EXPECT_EQ(row.integer(5), 1);
    // A waiting attachment of the old queue is due at once in the new one.
    row.reset();
    EXPECT_EQ(AttachmentQueue(db).nextDownload()->url, "http://s/a.jpg");
}

// What a collector asks of the history for every article finds its rows through an index,
// so the cost per article stays flat while the history grows.
TEST(Schema, PerArticleLookupsSearchAnIndex)
{
    TempHome home;
    Home::ensure();
    Database db(Home::databasePath());
    for (const char* query : {
             "SELECT 1 FROM HistoryInfo WHERE URL = ? LIMIT 1",
             "SELECT 1 FROM PostLog WHERE URL = ? AND State = ? LIMIT 1",
             "SELECT ID FROM PostLog WHERE URL = ? AND State = ? ORDER BY ID DESC LIMIT 1",
         }) {
        // EXPLAIN QUERY PLAN only describes the query, so the placeholders can stay unbound. Its
        // fourth column holds the text of each step.
        Statement plan(db, std::string("EXPLAIN QUERY PLAN ") + query);
        std::string steps;
        while (plan.step())
            steps += plan.text(3) + "\n";
        // An index search names its terms in brackets, such as (URL=?) or (URL=? AND State=?),
        // while a full scan has none. The searched text leaves out the closing bracket so that it
        // fits both forms.
        EXPECT_NE(steps.find("(URL=?"), std::string::npos) << query << "\n" << steps;
    }
}

TEST(Schema, UnwrittenColumnsReadAsEmptyAndZero)
{
    TempHome home;
    Home::ensure();
    Database db(Home::databasePath());
    // Only URL is given, so the columns read below show what a caller gets for fields nobody
    // filled in.
    db.exec("INSERT INTO AttachHistory (URL) VALUES ('u')");
    Statement row(db, "SELECT DesURL, DownStat, RouleID, UploadStat FROM AttachHistory");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.text(0), "");
    EXPECT_EQ(row.integer(1), 0);
    EXPECT_EQ(row.integer(2), 0);
    EXPECT_FALSE(row.boolean(3));
}

TEST(Schema, UnusableDatabasesFailWithAClearMessage)
{
    TempHome home;
    const auto file = home.root() / "bad.db";
    // The temporary stream is destroyed at the end of the statement, so the text is on file before
    // the database tries to open it.
    std::ofstream(file) << "this is not a database, just some text that is long enough to look like a header";
    try {
        Database db(file);
        FAIL() << "opened a text file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
    }

    const auto newer = home.root() / "newer.db";
    {
        Database db(newer);
        // The file is a valid database in all other respects, so the refusal below can come only
        // from its version number, which is above Schema::kVersion.
        db.exec("PRAGMA user_version = 99");
    }
    try {
        Database db(newer);
        FAIL() << "opened a newer schema";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer version"), std::string::npos) << e.what();
    }

    // SQLite can create a missing file but not the missing folder above it.
    EXPECT_THROW(Database(home.root() / "missing" / "x.db"), StoreError);
}

TEST(Database, HandsAnIdleConnectionOnlyToTheSameFile)
{
    TempHome home;
    const auto file = home.root() / "reuse.db";
    sqlite3* first = nullptr;
    {
        Database db(file);
        db.exec("CREATE TABLE kept(x)");
        // The raw handle is kept only to compare addresses; by the time it is used, its Database
        // object is gone and the pointer must not be used for queries.
        first = db.handle();
    }
    {
        Database db(file);
        EXPECT_EQ(db.handle(), first);
        // A connection left inside a transaction must not serve anybody else.
        db.exec("BEGIN");
    }
    {
        Database db(file);
        // Only the committed table is checked here, not the handle: the test leaves open whether
        // the connection is rolled back and reused or replaced.
        Statement count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'kept'");
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.integer(0), 1);
    }

    // The file replaced meanwhile: the idle connection still sees the old one and is not used.
    for (const char* suffix : { "", "-wal", "-shm" })
        std::filesystem::remove(file.string() + suffix);
    Database fresh(file);
    Statement count(fresh, "SELECT count(*) FROM sqlite_master WHERE name = 'kept'");
    ASSERT_TRUE(count.step());
    // A new, empty file has no such table. A count of 1 would mean the old connection was still
    // reading the deleted file.
    EXPECT_EQ(count.integer(0), 0);
}

TEST(Database, StatementsComeBackFreshAndDoNotHoldTheTables)
{
    TempHome home;
    Database db(home.root() / "statements.db");
    db.exec("CREATE TABLE t(x); INSERT INTO t VALUES (1), (2), (3)");
    const char* const kSql = "SELECT x FROM t WHERE x >= ? ORDER BY x";
    {
        Statement first(db, kSql);
        first.bindAll(2);
        ASSERT_TRUE(first.step()); // left in the middle of its rows
        EXPECT_EQ(first.integer(0), 2);
    }
    // SQLite refuses to drop a table while a statement on the same connection is still reading it,
    // so this line works only if the block above has reset its half-read statement.
    db.exec("DROP TABLE t; CREATE TABLE t(x); INSERT INTO t VALUES (5), (0)");
    {
        // A leftover binding of 2 would return the row 5 here.
        Statement unbound(db, kSql); // no binding left over from before: NULL matches nothing
        EXPECT_TRUE(unbound.texts().empty());
    }
    Statement one(db, kSql);
    // If both objects shared one prepared statement, the second binding would replace the first
    // and the query from 0 would lose its row "0".
    Statement two(db, kSql); // the same text twice at once
    one.bindAll(0);
    two.bindAll(1);
    EXPECT_EQ(one.texts(), (std::vector<std::string> { "0", "5" }));
    EXPECT_EQ(two.texts(), (std::vector<std::string> { "5" }));
}

TEST(Database, ThreadsWritingOneFileAtOnceLoseNothing)
{
    // Plain inserts and grouped ones, each thread on connections of its own; a nested group
    // inside a group of the same thread must not wait for itself.
    TempHome home;
    const auto file = home.root() / "writers.db";
    Database(file).exec("CREATE TABLE t(x)");
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // t is copied because the loop changes it while the threads run; file is captured by
        // reference and outlives them, as they are joined below. An exception that leaves a thread
        // ends the whole test program, so a write that fails on a busy file cannot go unnoticed.
        threads.emplace_back([&file, t] {
            for (int i = 0; i < 40; ++i) {
                Database db(file);
                if (i % 2 == 0) {
                    Statement(db, "INSERT INTO t VALUES (?)").bindAll(t * 1000 + i).run();
                    continue;
                }
                // Odd rounds write one row in each group, the value and its negative. The inner
                // group commits before the outer one, and both rows must be there afterwards.
                Transaction outer(db);
                Statement(db, "INSERT INTO t VALUES (?)").bindAll(t * 1000 + i).run();
                Transaction inner(db);
                Statement(db, "INSERT INTO t VALUES (?)").bindAll(-(t * 1000 + i)).run();
                inner.commit();
                outer.commit();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    Database db(file);
    Statement count(db, "SELECT count(*), count(DISTINCT x) FROM t");
    ASSERT_TRUE(count.step());
    // Each thread has 20 even rounds with one row and 20 odd rounds with two, which makes 60, and
    // 360 for six threads. All values differ, since threads are 1000 apart and only odd rounds
    // write negatives, so the distinct count must match too.
    EXPECT_EQ(count.integer(0), 6 * 60);
    EXPECT_EQ(count.integer(1), 6 * 60);
}

// Walks down the order of precedence by removing one variable at a time: GW_HOME is taken as it
// is, then XDG_DATA_HOME and finally HOME with a subfolder appended.
TEST(Home, ResolvesFromTheEnvironment)
{
    TempHome home;
    EXPECT_EQ(Home::path(), home.home());
    // HOME is copied into a string because a later setenv may invalidate the pointer from getenv.
    // The checks are EXPECT, not ASSERT, so a failure still reaches the line that puts HOME back.
    const std::string user = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::unsetenv("GW_HOME");
    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(Home::path(), std::filesystem::path("/data/x/gleanwell"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(Home::path(), std::filesystem::path("/home/u/.local/share/gleanwell"));
    ::setenv("HOME", user.c_str(), 1);
}

TEST(Home, AHomeThatCannotBeMadeGivesAClearError)
{
    TempHome home;
    // Below a plain file nothing can be created, whoever runs the test.
    std::ofstream(home.root() / "file") << "x";
    ::setenv("GW_HOME", (home.root() / "file" / "home").c_str(), 1);
    try {
        // The failure of the file system has to arrive as a StoreError; another exception type
        // would escape the catch below.
        Home::ensure();
        FAIL() << "made a home below a file";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create the folder"), std::string::npos) << e.what();
    }
}

} // namespace
