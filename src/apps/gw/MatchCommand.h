/*
 * Declares the "match" subcommand, a filter from standard input to standard output; usage and run
 * are defined out of line.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class MatchCommand final : public Command
{
public:
    std::string_view name() const override { return "match"; }
    std::string_view summary() const override { return "list every match of a regular expression"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
