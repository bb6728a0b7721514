/*
 * Declares the command that reads a forum's forms and boards from its own pages; it keeps no state
 * between calls.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class DiscoverCommand final : public Command
{
public:
    std::string_view name() const override { return "discover"; }
    std::string_view summary() const override
    {
        return "describe a forum from its own pages: login, boards, post and reply forms";
    }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
