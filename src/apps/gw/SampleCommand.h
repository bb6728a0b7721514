/*
 * Manages the sample pages of one rule; the first argument picks add, list or delete, the second
 * names the rule.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class SampleCommand final : public Command
{
public:
    std::string_view name() const override { return "sample"; }
    std::string_view summary() const override { return "keep pages a rule handles well, to check it against later"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
