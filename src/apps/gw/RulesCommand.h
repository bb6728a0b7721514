/*
 * Lists the rule categories and their rules as plain text; run accepts no arguments and only reads
 * the database.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class RulesCommand final : public Command
{
public:
    std::string_view name() const override { return "rules"; }
    std::string_view summary() const override { return "list rule categories and their rules"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
