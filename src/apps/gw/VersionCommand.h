/*
 * Reports the installed version beside the one on offer and says whether that is newer; it takes
 * no arguments.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class VersionCommand final : public Command
{
public:
    std::string_view name() const override { return "version"; }
    std::string_view summary() const override { return "the installed version and the one on offer"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
