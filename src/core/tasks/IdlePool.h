#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace gw::tasks {

// Things whose owner is done, waiting for the next owner: libcurl handles, database
// connections. An item is taken out while in use, so no two owners ever share one. A forked
// child starts with an empty pool and leaves its parent's items alone (it must neither use nor
// free them: they hold the parent's sockets and locks).
template <typename T> class IdlePool final
{
public:
    explicit IdlePool(std::size_t capacity)
        : m_capacity(capacity)
        , m_pid(::getpid())
    {
    }
    IdlePool(const IdlePool&) = delete;
    IdlePool& operator=(const IdlePool&) = delete;
    ~IdlePool() { forget(); }

    // The first idle item for which fits(item) holds, taken out of the pool.
    template <typename Fits> std::optional<T> take(Fits fits)
    {
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (!fits(**it))
                continue;
            T item = std::move(**it);
            m_items.erase(it);
            return item;
        }
        return std::nullopt;
    }

    // Keeps the item for the next owner. A full pool hands back its oldest item instead (the
    // newest is the likeliest to be asked for again: old ones may wait for files and hosts
    // nobody uses any more), a closed one the item itself, for the caller to free.
    std::optional<T> give(T item)
    {
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        if (m_closed || m_capacity == 0)
            return item;
        std::optional<T> evicted;
        if (m_items.size() >= m_capacity) {
            evicted = std::move(*m_items.front());
            m_items.erase(m_items.begin());
        }
        m_items.push_back(std::make_unique<T>(std::move(item)));
        return evicted;
    }

    // Takes out and hands to freeItem every idle item for which fits(item) holds.
    template <typename Fits, typename Free> void drop(Fits fits, Free freeItem)
    {
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (fits(**it)) {
                freeItem(**it);
                it = m_items.erase(it);
            } else {
                ++it;
            }
        }
    }

    // No more keeping: every idle item goes to freeItem, and later gifts come straight back.
    template <typename Free> void close(Free freeItem)
    {
        const std::lock_guard lock(m_mutex);
        forgetAfterFork();
        m_closed = true;
        for (auto& item : m_items)
            freeItem(*item);
        m_items.clear();
    }

private:
    void forgetAfterFork()
    {
        if (m_pid == ::getpid())
            return;
        forget();
        m_pid = ::getpid();
    }

    // Lets go of the items without destroying them.
    void forget()
    {
        for (auto& item : m_items)
            static_cast<void>(item.release());
        m_items.clear();
    }

    const std::size_t m_capacity;
    std::mutex m_mutex;
    pid_t m_pid;
    bool m_closed = false;
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace gw::tasks
