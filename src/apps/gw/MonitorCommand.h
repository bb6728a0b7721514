/*
 * Declares the "monitor" subcommand; run() blocks until its queues end, and its exit status
 * reports whether anything failed on the way.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class MonitorCommand final : public Command
{
public:
    std::string_view name() const override { return "monitor"; }
    std::string_view summary() const override { return "download, stamp and upload attachments; watch sites"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
