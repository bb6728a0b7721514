/*
 * Declares the check subcommand, whose run method reports broken rules through its return value as
 * well as its text.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class CheckCommand final : public Command
{
public:
    std::string_view name() const override { return "check"; }
    std::string_view summary() const override
    {
        return "re-run rules over their samples: unchanged, changed or broken";
    }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
