/*
 * Declares the "links" subcommand; run() reads a stored rule and prints what its list pages yield,
 * with usage defined separately.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class LinksCommand final : public Command
{
public:
    std::string_view name() const override { return "links"; }
    std::string_view summary() const override { return "list the article links a rule finds on its list pages"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
