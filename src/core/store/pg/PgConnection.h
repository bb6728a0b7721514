#pragma once

#include "PgStatement.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace gw::store::pg {

// A connection to the server named by a postgresql:// address. Connections whose owner is
// done wait for the next owner of the same address in this process, like the SQLite ones:
// opening one costs a round of authentication and a new server process.
class PgConnection final
{
public:
    // Throws StoreError saying why (the address shown without its password).
    static std::unique_ptr<PgConnection> open(const std::string& url);
    // Hands a connection with no transaction open to the next owner.
    static void giveBack(std::unique_ptr<PgConnection> connection);

    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    void exec(std::string_view sql);
    void run(PgStatement& statement);
    bool inTransaction() const;
    const std::string& url() const { return m_url; }
    // The address without its password.
    const std::string& displayName() const { return m_displayName; }
    // Set once the schema was found current on this connection.
    bool schemaChecked = false;

private:
    PgConnection(pg_conn* connection, std::string url);
    [[noreturn]] void fail(std::string_view what, pg_result* result) const;
    // Sends a statement; one that lost a conflict with another writer outside a transaction is
    // sent again. Throws StoreError on failure.
    pg_result* runRetrying(const std::function<pg_result*()>& send);

    pg_conn* m_connection;
    std::string m_url;
    std::string m_displayName;
    int m_pid;
};

} // namespace gw::store::pg
