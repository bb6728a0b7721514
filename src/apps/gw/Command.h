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

// One subcommand of gw: its name, its line in "gw --help", the synopsis and option lines of
// "gw NAME --help", and what runs it. run returns the exit status; runtime failures throw
// std::exception (exit status 1, message on stderr), a wrong call UsageError.
struct Command
{
    std::string_view name;
    std::string_view summary;
    std::string_view usage;
    int (*run)(const std::vector<std::string>& args);
};

} // namespace gw::cli
