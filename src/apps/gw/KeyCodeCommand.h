/*
 * Declares the "keycode" subcommand; run() both shows the stored code and, on request, replaces it
 * in the database.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class KeyCodeCommand final : public Command
{
public:
    std::string_view name() const override { return "keycode"; }
    std::string_view summary() const override { return "show or renew a forum's plugin key code"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
