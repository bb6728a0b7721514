/*
 * Declares the charset subcommand, which takes a page and optionally a header and keeps no state.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class CharsetCommand final : public Command
{
public:
    std::string_view name() const override { return "charset"; }
    std::string_view summary() const override { return "name the character set a page declares"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
