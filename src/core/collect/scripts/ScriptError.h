#pragma once

#include <stdexcept>

namespace gw::collect {

// Raised out of runScriptList when an extension cannot be run at all: its source does not
// compile, or its language is one the host does not know. Runtime errors inside a script do
// not raise; they yield an empty result.
class ScriptError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace gw::collect
