/*
 * Offers the HTML to UBB conversion as a filter, with options for the flavour and the base
 * address.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class UbbCommand final : public Command
{
public:
    std::string_view name() const override { return "ubb"; }
    std::string_view summary() const override { return "convert HTML to forum UBB mark-up"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
