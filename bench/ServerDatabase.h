/*
 * Gives server benchmarks an empty PostgreSQL database of their own, on the cluster named by the
 * environment, by dropping and creating it under the given name.
 */
#pragma once

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace gw::bench {

// The cluster scripts/bench starts ($GW_BENCH_PG_URL), or none.
inline const char* benchCluster()
{
    // An empty variable counts as unset.
    const char* url = std::getenv("GW_BENCH_PG_URL");
    return url && *url ? url : nullptr;
}

// A new, empty database on the bench cluster; its address.
inline std::string freshServerDatabase(const std::string& name)
{
    const std::string cluster = benchCluster();
    PGconn* connection = PQconnectdb(cluster.c_str());
    PQclear(PQexec(connection, "SET client_min_messages = warning"));
    // Sent one by one, because PostgreSQL refuses CREATE DATABASE inside a transaction block.
    for (const std::string& sql : { "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)", "CREATE DATABASE " + name }) {
        PGresult* result = PQexec(connection, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok) {
            // The message belongs to the connection, so it is copied before PQfinish.
            const std::string message = PQerrorMessage(connection);
            PQfinish(connection);
            throw std::runtime_error(sql + ": " + message);
        }
    }
    PQfinish(connection);
    // Swaps what follows the last slash: an address ending in /postgres ends in /b1 for the name
    // b1.
    return cluster.substr(0, cluster.rfind('/') + 1) + name;
}

} // namespace gw::bench
