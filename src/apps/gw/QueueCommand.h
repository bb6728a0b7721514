/*
 * Declares the "queue" subcommand; one run() covers the listing, the failure report and the retry,
 * told apart by its arguments.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class QueueCommand final : public Command
{
public:
    std::string_view name() const override { return "queue"; }
    std::string_view summary() const override { return "the attachment queue: counts, failures, retries"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
