/*
 * Declares the clean and compact subcommands, two separate commands that share only the Command
 * interface.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class CleanCommand final : public Command
{
public:
    std::string_view name() const override { return "clean"; }
    std::string_view summary() const override { return "delete collected articles of a rule (or all) by date"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

// Works on the database file as a whole, whereas CleanCommand deletes articles from the history
// inside it.
class CompactCommand final : public Command
{
public:
    std::string_view name() const override { return "compact"; }
    std::string_view summary() const override { return "compact the database file"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
