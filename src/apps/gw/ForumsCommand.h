/*
 * Declares the forums command, which lists the target forums and takes no arguments.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ForumsCommand final : public Command
{
public:
    std::string_view name() const override { return "forums"; }
    std::string_view summary() const override { return "list target forums"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
