#pragma once

// Records read from and written to their tables through their field tables: one column per
// field, by name, secrets protected on the way in and revealed on the way out.
#include "Database.h"
#include "Schema.h"
#include "StoreError.h"
#include "core/model/FieldTable.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace gw::store {

template <typename Record> const model::FieldDesc<Record>& fieldNamed(std::string_view name)
{
    for (const auto& field : Record::fields()) {
        if (field.name == name)
            return field;
    }
    throw StoreError("no field " + std::string(name));
}

template <typename Record>
void bindField(Statement& statement, int index, const Record& record, const model::FieldDesc<Record>& field)
{
    std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, std::string>)
                statement.bind(index, Schema::stored(field.name, record.*member));
            else
                statement.bind(index, record.*member);
        },
        field.member);
}

template <typename Record>
void readField(const Statement& statement, int column, Record& record, const model::FieldDesc<Record>& field)
{
    std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                record.*member = Schema::revealed(field.name, statement.text(column));
            } else if constexpr (std::is_same_v<Value, bool>) {
                record.*member = statement.boolean(column);
            } else {
                record.*member = statement.integer(column);
            }
        },
        field.member);
}

// "SELECT <every field> FROM <table>" in the record's field order.
template <typename Record> std::string selectAll(std::string_view table)
{
    std::string sql = "SELECT ";
    bool first = true;
    for (const auto& field : Record::fields()) {
        // Names are quoted, so fields ID and Title give SELECT "ID", "Title".
        sql += (first ? "\"" : ", \"") + std::string(field.name) + "\"";
        first = false;
    }
    return sql + " FROM " + std::string(table);
}

// The statement must stand on a row and come from selectAll, or list the same columns in the same
// order; a reordered query would fill the wrong members.
template <typename Record> Record readRecord(const Statement& statement)
{
    Record record;
    int column = 0;
    for (const auto& field : Record::fields())
        readField(statement, column++, record, field);
    return record;
}

} // namespace gw::store
