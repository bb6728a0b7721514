#include "core/store/pg/PgDialect.h"

#include <gtest/gtest.h>

using namespace gw::store::pg;

TEST(PgDialect, TranslatesTheStoresStatements)
{
    const std::pair<const char*, const char*> cases[] = {
        { "SELECT 1 FROM PostLog WHERE URL = ? AND State = ?", "SELECT 1 FROM PostLog WHERE URL = $1 AND State = $2" },
        // Texts in quotes are left alone, question marks included; quoted names are lower-cased.
        { "SELECT '?', \"Index\" FROM BbsElementLib WHERE Name = ?",
          "SELECT '?', \"index\" FROM BbsElementLib WHERE Name = $1" },
        { "INSERT OR IGNORE INTO ForumList (Fid) VALUES (?)",
          "INSERT INTO ForumList (Fid) VALUES ($1) ON CONFLICT DO NOTHING" },
        { "SELECT Fid FROM ForumList ORDER BY rowid LIMIT 1", "SELECT Fid FROM ForumList ORDER BY id LIMIT 1" },
        { "SELECT myrowid, rowids FROM t", "SELECT myrowid, rowids FROM t" },
        { "UPDATE t SET a = 'it''s ?' WHERE b = ?", "UPDATE t SET a = 'it''s ?' WHERE b = $1" },
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(translate(sql), expected) << sql;
}

TEST(PgDialect, AddressesAreShownWithoutTheirPassword)
{
    EXPECT_EQ(redacted("postgresql://gw:s3cret@db.example:5432/gleanwell"),
              "postgresql://gw:***@db.example:5432/gleanwell");
    EXPECT_EQ(redacted("postgresql://db.example/gleanwell?user=gw&password=s3cret&sslmode=require"),
              "postgresql://db.example/gleanwell?user=gw&password=***&sslmode=require");
    EXPECT_EQ(redacted("postgresql://gw@db.example/gleanwell"), "postgresql://gw@db.example/gleanwell");
    EXPECT_TRUE(isServerUrl("postgres://h/d"));
    EXPECT_FALSE(isServerUrl("/home/u/.local/share/gleanwell/Data/GW.db"));
}
