#pragma once

#include <stdexcept>
#include <string>

namespace gw::store {

// Raised when the database or the settings file cannot be used (cannot be opened, is damaged,
// a statement failed, a write failed). The data modules let it reach their callers except
// where an operation is documented to report failure by its result.
class StoreError final : public std::runtime_error
{
public:
    explicit StoreError(const std::string& what, bool transient = false)
        : std::runtime_error(what)
        , m_transient(transient)
    {
    }

    // Another writer was in the way (a lock held past the timeout, a serialisation failure or
    // deadlock on a server): the same work may succeed when it is done again.
    bool transient() const { return m_transient; }

private:
    bool m_transient;
};

} // namespace gw::store
