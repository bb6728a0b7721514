/*
 * Declares the extract command, which takes a rule and a page address and reports the extracted
 * article as JSON.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class ExtractCommand final : public Command
{
public:
    std::string_view name() const override { return "extract"; }
    std::string_view summary() const override { return "the content test of a rule on one page, as JSON"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
