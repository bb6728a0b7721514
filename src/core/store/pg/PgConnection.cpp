#include "PgConnection.h"

#include "PgDialect.h"
#include "core/store/StoreError.h"
#include "core/tasks/IdlePool.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <charconv>
#include <mutex>

namespace gw::store::pg {

namespace {

struct Idle
{
    std::string url;
    int pid = 0;
    std::unique_ptr<PgConnection> connection;
};

tasks::IdlePool<Idle>& idleConnections()
{
    static auto* pool = new tasks::IdlePool<Idle>(16); // never freed: outlives every owner
    return *pool;
}

// The server's message without the trailing line break.
std::string messageOf(const char* text)
{
    std::string message = text ? text : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return message;
}

} // namespace

std::unique_ptr<PgConnection> PgConnection::open(const std::string& url)
{
    const int pid = static_cast<int>(::getpid());
    auto idle = idleConnections().take([&](const Idle& entry) { return entry.url == url && entry.pid == pid; });
    // A server that ended the session meanwhile (a restart, a dropped database) has said so on
    // the socket: reading what is there marks the connection bad without waiting for anything.
    if (idle && PQconsumeInput(idle->connection->m_connection) == 1
        && PQstatus(idle->connection->m_connection) == CONNECTION_OK)
        return std::move(idle->connection);
    pg_conn* connection = PQconnectdb(url.c_str());
    if (!connection)
        throw StoreError("cannot reach the database " + redacted(url) + ": out of memory");
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = messageOf(PQerrorMessage(connection));
        PQfinish(connection);
        throw StoreError("cannot open the database " + redacted(url) + ": " + message);
    }
    std::unique_ptr<PgConnection> opened(new PgConnection(connection, url));
    // Quiet notices ("relation already exists, skipping") and one text encoding.
    opened->exec("SET client_min_messages = warning");
    opened->exec("SET client_encoding = 'UTF8'");
    return opened;
}

void PgConnection::giveBack(std::unique_ptr<PgConnection> connection)
{
    if (!connection || connection->inTransaction() || PQstatus(connection->m_connection) != CONNECTION_OK
        || connection->m_pid != static_cast<int>(::getpid()))
        return;
    const std::string url = connection->m_url;
    idleConnections().give(Idle { url, connection->m_pid, std::move(connection) });
}

PgConnection::PgConnection(pg_conn* connection, std::string url)
    : m_connection(connection)
    , m_url(std::move(url))
    , m_displayName(redacted(m_url))
    , m_pid(static_cast<int>(::getpid()))
{
}

PgConnection::~PgConnection()
{
    // A forked child must not end its parent's session.
    if (m_pid == static_cast<int>(::getpid()))
        PQfinish(m_connection);
}

namespace {

constexpr int kConflictRetries = 4;

// A serialisation failure or deadlock: the server undid the statement for another writer's sake.
bool conflicted(pg_result* result)
{
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state && (std::string_view(state) == "40001" || std::string_view(state) == "40P01");
}

} // namespace

pg_result* PgConnection::runRetrying(const std::function<pg_result*()>& send)
{
    for (int attempt = 0;; ++attempt) {
        const bool alone = !inTransaction(); // inside a transaction only its owner can start over
        pg_result* result = send();
        const auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return result;
        if (!conflicted(result) || !alone || attempt == kConflictRetries)
            fail("statement failed", result);
        PQclear(result);
        ::usleep(static_cast<useconds_t>(10000 * (attempt + 1)));
    }
}

void PgConnection::exec(std::string_view sql)
{
    const std::string text(sql);
    PQclear(runRetrying([&] { return PQexec(m_connection, text.c_str()); }));
}

void PgConnection::run(PgStatement& statement)
{
    const auto& parameters = statement.parameters();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& value : parameters)
        values.push_back(value.c_str());
    statement.setResult(runRetrying([&] {
        return PQexecParams(m_connection, statement.sql().c_str(), static_cast<int>(values.size()), nullptr,
                            values.data(), nullptr, nullptr, 0);
    }));
}

bool PgConnection::inTransaction() const
{
    return PQtransactionStatus(m_connection) != PQTRANS_IDLE;
}

void PgConnection::fail(std::string_view what, pg_result* result) const
{
    std::string message = messageOf(result ? PQresultErrorMessage(result) : nullptr);
    if (message.empty())
        message = messageOf(PQerrorMessage(m_connection));
    const bool transient = result && conflicted(result);
    PQclear(result);
    throw StoreError("database " + m_displayName + ": " + std::string(what) + ": " + message, transient);
}

} // namespace gw::store::pg
