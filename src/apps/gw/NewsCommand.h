/*
 * Declares the "news" subcommand, which takes no arguments; the feed address comes from the
 * settings, not from the command line.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class NewsCommand final : public Command
{
public:
    std::string_view name() const override { return "news"; }
    std::string_view summary() const override { return "the items of the news feed"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
