#include "TableFile.h"

#include "Database.h"
#include "StoreError.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace gw::store {

namespace {

constexpr std::string_view kMagic = "GWTABLE 1";

const char* typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Counter:
        return "counter";
    case ColumnType::Int:
        return "int";
    case ColumnType::Bool:
        return "bool";
    case ColumnType::DateTime:
        return "datetime";
    case ColumnType::Text:
    case ColumnType::Bytes: // written as the text the file's own column holds
        break;
    }
    return "text";
}

ColumnType typeOf(std::string_view name)
{
    if (name == "counter")
        return ColumnType::Counter;
    if (name == "int")
        return ColumnType::Int;
    if (name == "bool")
        return ColumnType::Bool;
    if (name == "datetime")
        return ColumnType::DateTime;
    if (name == "text")
        return ColumnType::Text;
    throw StoreError("unknown column type \"" + std::string(name) + "\"");
}

class Reader
{
public:
    Reader(std::string data, std::string file)
        : m_data(std::move(data))
        , m_file(std::move(file))
    {
    }

    std::string line()
    {
        const auto end = m_data.find("\r\n", m_pos);
        if (end == std::string::npos)
            fail("a line is cut short");
        std::string text = m_data.substr(m_pos, end - m_pos);
        m_pos = end + 2;
        return text;
    }

    std::size_t number(std::string_view text, const char* what)
    {
        std::size_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            fail(std::string("bad ") + what);
        return value;
    }

    std::string value()
    {
        const auto colon = m_data.find(':', m_pos);
        if (colon == std::string::npos || colon - m_pos > 20)
            fail("a value is damaged");
        const std::size_t length = number(std::string_view(m_data).substr(m_pos, colon - m_pos), "value length");
        if (length > m_data.size() - colon - 1)
            fail("a value runs past the end");
        std::string text = m_data.substr(colon + 1, length);
        m_pos = colon + 1 + length;
        return text;
    }

    void rowEnd()
    {
        if (m_data.compare(m_pos, 2, "\r\n") != 0)
            fail("a row is damaged");
        m_pos += 2;
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw StoreError("not a valid exchange file " + m_file + ": " + why);
    }

private:
    std::string m_data;
    std::string m_file;
    std::size_t m_pos = 0;
};

} // namespace

int TableData::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void writeTableFile(const std::filesystem::path& file, const TableData& data)
{
    std::string out(kMagic);
    out += "\r\ntable " + data.table + "\r\ncolumns " + std::to_string(data.columns.size()) + "\r\n";
    for (const auto& column : data.columns)
        out += column.name + "\t" + typeName(column.type) + "\r\n";
    out += "rows " + std::to_string(data.rows.size()) + "\r\n";
    for (const auto& row : data.rows) {
        for (const auto& value : row)
            out += std::to_string(value.size()) + ":" + value;
        out += "\r\n";
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << out;
    if (!stream)
        throw StoreError("cannot write " + file.string());
}

TableData readTableFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StoreError("cannot read " + file.string());
    Reader reader({ std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() }, file.string());
    if (reader.line() != kMagic)
        reader.fail("not this format or a newer version of it");
    TableData data;
    const std::string table = reader.line();
    if (!table.starts_with("table "))
        reader.fail("no table name");
    data.table = table.substr(6);
    const std::string columns = reader.line();
    if (!columns.starts_with("columns "))
        reader.fail("no column count");
    const std::size_t count = reader.number(std::string_view(columns).substr(8), "column count");
    if (count == 0 || count > 1000)
        reader.fail("bad column count");
    for (std::size_t i = 0; i < count; ++i) {
        const std::string line = reader.line();
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            reader.fail("a column is damaged");
        data.columns.push_back({ line.substr(0, tab), typeOf(std::string_view(line).substr(tab + 1)) });
    }
    const std::string rows = reader.line();
    if (!rows.starts_with("rows "))
        reader.fail("no row count");
    const std::size_t rowCount = reader.number(std::string_view(rows).substr(5), "row count");
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < count; ++c)
            row.push_back(reader.value());
        reader.rowEnd();
        data.rows.push_back(std::move(row));
    }
    return data;
}

TableData selectRows(Database& db, const std::string& table, const std::string& condition, const std::string& value)
{
    const TableDef& def = Schema::table(table);
    TableData data { table, def.columns, {} };
    Statement statement(
        db, "SELECT " + def.columnList() + " FROM \"" + table + "\" WHERE " + condition + " ORDER BY rowid");
    statement.bind(1, value);
    while (statement.step()) {
        std::vector<std::string> row;
        for (std::size_t i = 0; i < def.columns.size(); ++i)
            row.push_back(statement.text(static_cast<int>(i)));
        data.rows.push_back(std::move(row));
    }
    return data;
}

} // namespace gw::store
