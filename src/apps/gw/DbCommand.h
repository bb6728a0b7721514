/*
 * Declares the command that reports on the database in use and copies it; it keeps no state
 * between calls.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class DbCommand final : public Command
{
public:
    std::string_view name() const override { return "db"; }
    std::string_view summary() const override { return "which database holds the data; copy it to another"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
