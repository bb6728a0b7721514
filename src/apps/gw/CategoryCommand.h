/*
 * Declares the category subcommand, whose single run method covers the add, rename and delete
 * actions.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class CategoryCommand final : public Command
{
public:
    std::string_view name() const override { return "category"; }
    std::string_view summary() const override { return "add, rename or delete a rule category"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
