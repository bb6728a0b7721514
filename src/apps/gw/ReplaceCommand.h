/*
 * Declares the "replace" subcommand, a filter from standard input to standard output that needs
 * both a pattern and a replacement.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ReplaceCommand final : public Command
{
public:
    std::string_view name() const override { return "replace"; }
    std::string_view summary() const override { return "replace every match of a regular expression"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
