#pragma once

#include <string>
#include <unordered_map>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace gw::store {

// An open SQLite connection with the statements prepared on it so far, kept together so
// that a connection handed to its next owner brings them along.
struct Connection
{
    Connection() = default;
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : db(std::exchange(other.db, nullptr))
        , statements(std::move(other.statements))
    {
    }
    Connection& operator=(Connection&& other) noexcept
    {
        std::swap(db, other.db);
        std::swap(statements, other.statements);
        return *this;
    }

    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements; // idle ones, by their text

    // Finalises the statements and closes the connection (nothing when none is open).
    void close();
};

} // namespace gw::store
