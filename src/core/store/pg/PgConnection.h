#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace gw::store::pg {

// One statement's run on a PostgreSQL connection: its parameters as text (the server infers
// their types from the statement) and the rows it answered, read one by one.
class PgStatement final
{
public:
    explicit PgStatement(std::string translatedSql);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    void bind(int index, std::string value);
    void reset();
    bool executed() const { return m_result != nullptr; }
    // Takes the answer of a run; the rows are then stepped through.
    void setResult(pg_result* result);
    bool nextRow();
    int changed() const;

    std::string text(int column) const;
    std::int64_t integer(int column) const;

    const std::string& sql() const { return m_sql; }
    const std::vector<std::string>& parameters() const { return m_parameters; }

private:
    std::string m_sql;
    std::vector<std::string> m_parameters;
    pg_result* m_result = nullptr;
    int m_row = -1;
};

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

    pg_conn* m_connection;
    std::string m_url;
    std::string m_displayName;
    int m_pid;
};

} // namespace gw::store::pg
