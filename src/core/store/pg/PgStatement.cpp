#include "PgStatement.h"

#include <libpq-fe.h>

#include <charconv>
#include <string>

namespace gw::store::pg {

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
    if (std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc() || value.empty())
        return number;
    // A numeric result (the SUM of integers) may be written with a fraction.
    double real = 0;
    std::from_chars(value.data(), value.data() + value.size(), real);
    return static_cast<std::int64_t>(real);
}

} // namespace gw::store::pg
