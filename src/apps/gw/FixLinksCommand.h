/*
 * Declares the fixlinks command, a filter that rewrites the links and images of HTML against a
 * base address.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class FixLinksCommand final : public Command
{
public:
    std::string_view name() const override { return "fixlinks"; }
    std::string_view summary() const override { return "make links and images absolute, or drop them"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
