/*
 * Declares the "resolve" subcommand; name and summary are inline, while usage and run are defined
 * in the source file.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ResolveCommand final : public Command
{
public:
    std::string_view name() const override { return "resolve"; }
    std::string_view summary() const override { return "resolve a link against a page address"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
