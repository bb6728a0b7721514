#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

} // namespace gw::store::pg
