#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gw::cli {

// A mistake in how the command was called: exit status 2 and the usage on stderr.
class UsageError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One subcommand of gw. run() returns the exit status; runtime failures throw
// std::exception (exit status 1, message on stderr).
class Command
{
public:
    virtual ~Command() = default;

    virtual std::string_view name() const = 0;
    virtual std::string_view summary() const = 0;
    // Synopsis and option lines shown by "gw NAME --help".
    virtual std::string_view usage() const = 0;
    virtual int run(const std::vector<std::string>& args) = 0;
};

} // namespace gw::cli
