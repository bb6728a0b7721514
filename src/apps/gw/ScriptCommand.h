/*
 * Two commands around script extensions: one runs a named extension over standard input, the other
 * lists those in the home folder.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ScriptCommand final : public Command
{
public:
    std::string_view name() const override { return "script"; }
    std::string_view summary() const override { return "run a script extension on standard input"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

// Takes no arguments and reads no standard input, unlike ScriptCommand.
class ExtensionsCommand final : public Command
{
public:
    std::string_view name() const override { return "extensions"; }
    std::string_view summary() const override { return "list the script extensions of the home"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
