/*
 * Declares the "plugin-boards" subcommand; run() changes the stored forum only when asked to save,
 * and otherwise just prints the answer.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class PluginBoardsCommand final : public Command
{
public:
    std::string_view name() const override { return "plugin-boards"; }
    std::string_view summary() const override { return "ask a forum's server-side plugin for its boards"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
