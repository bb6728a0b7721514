/*
 * Declares the command that the word watermark selects on the gw command line; usage text and run
 * are defined out of line.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class WatermarkCommand final : public Command
{
public:
    std::string_view name() const override { return "watermark"; }
    std::string_view summary() const override { return "stamp the home's watermark on one picture"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
