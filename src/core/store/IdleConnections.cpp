#include "IdleConnections.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw::store {

void Connection::close()
{
    for (auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    statements.clear();
    sqlite3_close(db);
    db = nullptr;
}

IdleConnections::IdleConnections()
    : m_pid(::getpid())
{
}

IdleConnections* IdleConnections::instance()
{
    // Never freed: owners destroyed late in the exit still hand their connections in, and
    // those are then closed at once.
    static IdleConnections* const pool = new IdleConnections;
    static const struct Closer
    {
        ~Closer() { pool->closeAll(); }
    } closer;
    return pool;
}

void IdleConnections::closeAll()
{
    const std::lock_guard lock(m_mutex);
    forgetAfterFork();
    m_closing = true;
    for (auto& idle : m_idle)
        idle.connection.close();
    m_idle.clear();
}

std::optional<IdleConnections::FileIdentity> IdleConnections::identityOf(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity { info.st_dev, info.st_ino };
}

// The parent's connections hold its locks; a child must neither use nor close them.
void IdleConnections::forgetAfterFork()
{
    if (m_pid == ::getpid())
        return;
    m_idle.clear();
    m_pid = ::getpid();
}

std::optional<Connection> IdleConnections::take(const std::filesystem::path& file)
{
    const std::lock_guard lock(m_mutex);
    forgetAfterFork();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->file != file)
            continue;
        Connection connection = std::move(it->connection);
        const bool same = identityOf(file) == it->identity;
        m_idle.erase(it);
        if (same)
            return connection;
        connection.close();
        return std::nullopt;
    }
    return std::nullopt;
}

void IdleConnections::give(const std::filesystem::path& file, Connection connection)
{
    const auto identity = identityOf(file);
    const std::lock_guard lock(m_mutex);
    forgetAfterFork();
    if (m_closing || !identity || m_idle.size() >= kMaxIdle) {
        connection.close();
        return;
    }
    m_idle.push_back({ file, *identity, std::move(connection) });
}

} // namespace gw::store
