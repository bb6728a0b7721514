#pragma once

#include "Connection.h"
#include "core/tasks/IdlePool.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace gw::store {

// Opening a connection reads and checks the whole schema, which costs more than the one or
// two statements a task runs on it. Connections whose owner is done wait here for the next
// owner of the same file (never two at once: a connection is taken out while in use); a file
// replaced or removed meanwhile gets a fresh one. A forked child starts with none.
class IdleConnections final
{
public:
    static IdleConnections* instance();

    std::optional<Connection> take(const std::filesystem::path& file);
    void give(const std::filesystem::path& file, Connection connection);
    // Closes the idle connections to the file (a compaction wants it to itself).
    void closeFile(const std::filesystem::path& file);

private:
    struct FileIdentity
    {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    struct Idle
    {
        std::filesystem::path file;
        FileIdentity identity;
        Connection connection;
    };

    IdleConnections();
    static std::optional<FileIdentity> identityOf(const std::filesystem::path& file);

    static constexpr std::size_t kMaxIdle = 16;

    tasks::IdlePool<Idle> m_idle { kMaxIdle };
};

} // namespace gw::store
