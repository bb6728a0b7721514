/*
 * Declares the command that converts standard input between two named character sets; it keeps no
 * state between calls.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ConvertCommand final : public Command
{
public:
    std::string_view name() const override { return "convert"; }
    std::string_view summary() const override { return "convert text between character sets"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
