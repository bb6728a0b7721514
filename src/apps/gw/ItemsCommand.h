/*
 * Declares the "items" subcommand as a final Command: name and summary are fixed inline, usage and
 * run are defined out of line.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ItemsCommand final : public Command
{
public:
    std::string_view name() const override { return "items"; }
    std::string_view summary() const override { return "list a rule's processing items"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
