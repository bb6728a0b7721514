#pragma once

#include "Command.h"

namespace gw::cli {

// "gw forum show|save|delete": target forums as JSON documents.
class ForumCommand final : public Command
{
public:
    std::string_view name() const override { return "forum"; }
    std::string_view summary() const override { return "show, save or delete a target forum (JSON)"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
