/*
 * Declares the fetch command, which prints a single downloaded page as UTF-8 text, optionally with
 * given cookies and charset.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class FetchCommand final : public Command
{
public:
    std::string_view name() const override { return "fetch"; }
    std::string_view summary() const override { return "fetch a page as the collector does, as UTF-8"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
