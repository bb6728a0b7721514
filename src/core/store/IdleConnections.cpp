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

IdleConnections::IdleConnections() = default;

IdleConnections* IdleConnections::instance()
{
    // Never freed: owners destroyed late in the exit still hand their connections in, and
    // those are then closed at once.
    static IdleConnections* const pool = new IdleConnections;
    static const struct Closer
    {
        ~Closer()
        {
            pool->m_idle.close([](Idle& idle) { idle.connection.close(); });
        }
    } closer;
    return pool;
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

std::optional<Connection> IdleConnections::take(const std::filesystem::path& file)
{
    auto idle = m_idle.take([&](const Idle& candidate) { return candidate.file == file; });
    // A file replaced or removed meanwhile gets a fresh connection; the old one closes here.
    if (!idle || identityOf(file) != idle->identity)
        return std::nullopt;
    return std::move(idle->connection);
}

void IdleConnections::closeFile(const std::filesystem::path& file)
{
    m_idle.drop([&](const Idle& idle) { return idle.file == file; }, [](Idle& idle) { idle.connection.close(); });
}

void IdleConnections::give(const std::filesystem::path& file, Connection connection)
{
    const auto identity = identityOf(file);
    if (!identity)
        return; // closes on the way out
    m_idle.give({ file, *identity, std::move(connection) });
}

} // namespace gw::store
