#include "PgConnection.h"

#include "PgDialect.h"
#include "core/store/StoreError.h"
#include "core/text/IdlePool.h"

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

text::IdlePool<Idle>& idleConnections()
{
    static auto* pool = new text::IdlePool<Idle>(16); // never freed: outlives every owner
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

PgStatement::PgStatement(std::string translatedSql)
    : m_sql(std::move(translatedSql))
{
}

PgStatement::~PgStatement()
{
    PQclear(m_result);
}

void PgStatement::bind(int index, std::string value)
{
    if (index < 1)
        return;
    if (m_parameters.size() < static_cast<std::size_t>(index))
        m_parameters.resize(static_cast<std::size_t>(index));
    m_parameters[static_cast<std::size_t>(index - 1)] = std::move(value);
}

void PgStatement::reset()
{
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    m_parameters.clear();
}

void PgStatement::setResult(pg_result* result)
{
    PQclear(m_result);
    m_result = result;
    m_row = -1;
}

bool PgStatement::nextRow()
{
    if (!m_result || m_row + 1 >= PQntuples(m_result))
        return false;
    ++m_row;
    return true;
}

int PgStatement::changed() const
{
    if (!m_result)
        return 0;
    int count = 0;
    const char* tuples = PQcmdTuples(m_result);
    std::from_chars(tuples, tuples + std::char_traits<char>::length(tuples), count);
    return count;
}

std::string PgStatement::text(int column) const
{
    if (!m_result || m_row < 0 || column >= PQnfields(m_result) || PQgetisnull(m_result, m_row, column))
        return {};
    return std::string(PQgetvalue(m_result, m_row, column),
                       static_cast<std::size_t>(PQgetlength(m_result, m_row, column)));
}

std::int64_t PgStatement::integer(int column) const
{
    const std::string value = text(column);
    // A comparison answers t or f where SQLite answers 1 or 0.
    if (value == "t")
        return 1;
    if (value == "f")
        return 0;
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() && !value.empty()) {
        // A numeric result (SUM of integers) may carry a fraction.
        double real = 0;
        std::from_chars(value.data(), value.data() + value.size(), real);
        number = static_cast<std::int64_t>(real);
    }
    (void)end;
    return number;
}

std::unique_ptr<PgConnection> PgConnection::open(const std::string& url)
{
    const int pid = static_cast<int>(::getpid());
    auto idle = idleConnections().take([&](const Idle& entry) { return entry.url == url && entry.pid == pid; });
    if (idle && PQstatus(idle->connection->m_connection) == CONNECTION_OK)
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

void PgConnection::exec(std::string_view sql)
{
    const std::string text(sql);
    pg_result* result = PQexec(m_connection, text.c_str());
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail("statement failed", result);
    PQclear(result);
}

void PgConnection::run(PgStatement& statement)
{
    const auto& parameters = statement.parameters();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const auto& value : parameters)
        values.push_back(value.c_str());
    pg_result* result = PQexecParams(m_connection, statement.sql().c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail("statement failed", result);
    statement.setResult(result);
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
    PQclear(result);
    throw StoreError("database " + m_displayName + ": " + std::string(what) + ": " + message);
}

} // namespace gw::store::pg
