#pragma once

#include "core/store/Database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#ifdef GW_TEST_ON_SERVER
#include "ServerDatabase.h"
#endif

// Makes inserts into the table fail when the condition (on NEW) holds, in the dialect of the
// backend: how the tests make a write fail in the middle of a transaction.
inline void refuseInserts(gw::store::Database& db, const std::string& table, const std::string& condition)
{
    if (db.isServer()) {
        db.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF " + condition
                + " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse()");
    } else {
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON " + table + " WHEN " + condition
                + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
}

// A fresh home folder and key folder for one test, removed afterwards. Built for the server
// suites, the home's data is a fresh database on the test cluster instead of its file.
class TempHome
{
public:
    TempHome()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path()
            / ("gw_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "home");
        ::setenv("GW_HOME", (m_root / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
#ifdef GW_TEST_ON_SERVER
        ::setenv("GW_DATABASE_URL", m_server.url().c_str(), 1);
#endif
    }
    ~TempHome()
    {
#ifdef GW_TEST_ON_SERVER
        ::unsetenv("GW_DATABASE_URL");
#endif
        std::filesystem::remove_all(m_root);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::filesystem::path home() const
    {
        return m_root / "home";
    }
    std::filesystem::path root() const
    {
        return m_root;
    }

    static std::string readBytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

private:
#ifdef GW_TEST_ON_SERVER
    ServerDatabase m_server;
#endif
    std::filesystem::path m_root;
};
