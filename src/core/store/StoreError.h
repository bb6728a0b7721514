#pragma once

#include <stdexcept>

namespace gw::store {

// Raised when the database or the settings file cannot be used (cannot be opened, is damaged,
// a statement failed, a write failed). The data modules let it reach their callers except
// where an operation is documented to report failure by its result.
class StoreError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace gw::store
