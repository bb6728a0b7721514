/*
 * Declares the account subcommand, with its name and summary as inline literals and its usage and
 * run defined separately.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class AccountCommand final : public Command
{
public:
    std::string_view name() const override { return "account"; }
    std::string_view summary() const override { return "a forum's posting accounts and their custom values"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
