/*
 * Tells scripts and users which of the named programs are running, through both the printed names
 * and the exit status.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class RunningCommand final : public Command
{
public:
    std::string_view name() const override { return "running"; }
    std::string_view summary() const override { return "say which programs of the suite are running"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
