/*
 * Declares the command that the word watch selects on the gw command line; its usage text and run
 * are defined out of line.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class WatchCommand final : public Command
{
public:
    std::string_view name() const override { return "watch"; }
    std::string_view summary() const override { return "the rules the monitor watches for new articles"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
