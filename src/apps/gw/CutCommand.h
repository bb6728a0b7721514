/*
 * Declares the command that cuts text between two markers out of standard input; it keeps no state
 * between calls.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class CutCommand final : public Command
{
public:
    std::string_view name() const override { return "cut"; }
    std::string_view summary() const override { return "cut text between two markers"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
