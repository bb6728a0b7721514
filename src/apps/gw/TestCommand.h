/*
 * Two commands that work on a single article: one shows what a rule makes of it, the other posts
 * it.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

class TestCommand final : public Command
{
public:
    std::string_view name() const override { return "test"; }
    std::string_view summary() const override { return "show what a rule extracts from one article"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

// The forum and board are positional arguments; title and content are options that must be given.
class PostCommand final : public Command
{
public:
    std::string_view name() const override { return "post"; }
    std::string_view summary() const override { return "post an article to a forum board"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
