/*
 * Declares the "login" subcommand; the exit status of run() tells a script whether the accounts
 * logged in without a failure.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class LoginCommand final : public Command
{
public:
    std::string_view name() const override { return "login"; }
    std::string_view summary() const override { return "log a forum's accounts in and keep their cookies"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
