/*
 * Checks for a newer version of the suite and installs it; with --check it only reports the
 * installed and offered versions.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class UpdateCommand final : public Command
{
public:
    std::string_view name() const override { return "update"; }
    std::string_view summary() const override { return "check for and install a newer version of the suite"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
