/*
 * Declares the history command, which lists a rule's collected or failed articles and settles or
 * deletes single entries.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class HistoryCommand final : public Command
{
public:
    std::string_view name() const override { return "history"; }
    std::string_view summary() const override { return "list a rule's collected articles, a page at a time"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
