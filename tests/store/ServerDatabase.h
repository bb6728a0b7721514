#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

// A database of its own on the test cluster ($GW_TEST_PG_URL, which scripts/test sets), made
// for one test and dropped after it.
class ServerDatabase
{
public:
    static const char* clusterUrl()
    {
        const char* url = std::getenv("GW_TEST_PG_URL");
        return url && *url ? url : nullptr;
    }

    ServerDatabase()
    {
        static std::atomic<int> counter { 0 };
        m_name = "gwt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        const std::string cluster = clusterUrl() ? clusterUrl() : "";
        m_url = cluster.substr(0, cluster.rfind('/') + 1) + m_name;
        admin("CREATE DATABASE " + m_name);
    }
    ~ServerDatabase()
    {
        try {
            admin("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The cluster stops with the run.
        }
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const std::string& url() const { return m_url; }

private:
    static void admin(const std::string& sql)
    {
        if (!clusterUrl())
            return;
        PGconn* connection = PQconnectdb(clusterUrl());
        PQclear(PQexec(connection, "SET client_min_messages = warning"));
        PGresult* result = PQexec(connection, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string message = ok ? "" : PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
        if (!ok)
            throw std::runtime_error(sql + ": " + message);
    }

    std::string m_name;
    std::string m_url;
};

// Without a cluster the server suites have nothing to run against.
class NeedsServer : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!ServerDatabase::clusterUrl())
            GTEST_SKIP() << "no test cluster: GW_TEST_PG_URL is not set (scripts/test starts one)";
    }
};
