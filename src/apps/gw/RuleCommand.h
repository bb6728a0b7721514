#pragma once

#include "Command.h"

namespace gw::cli {

// "gw rule show|save|delete": collection rules as JSON documents.
class RuleCommand final : public Command
{
public:
    std::string_view name() const override { return "rule"; }
    std::string_view summary() const override { return "show, save or delete a collection rule (JSON)"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
