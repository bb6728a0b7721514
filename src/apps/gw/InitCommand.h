/*
 * Declares the init command, which prepares the home folder and takes no arguments.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class InitCommand final : public Command
{
public:
    std::string_view name() const override { return "init"; }
    std::string_view summary() const override { return "create or check the home folder and print its path"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
