/*
 * Declares the article, rss and settings subcommands, which share the Command interface but hold
 * no state.
 */
#pragma once

#include "Command.h"

namespace gw::cli {

// Takes one article ID and optionally --html, which switches the output from plain text to a page.
class ArticleCommand final : public Command
{
public:
    std::string_view name() const override { return "article"; }
    std::string_view summary() const override { return "show one collected article as the offline reader does"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

// Does two jobs, chosen by whether a category is given.
class RssCommand final : public Command
{
public:
    std::string_view name() const override { return "rss"; }
    std::string_view summary() const override { return "list the online resource categories or a category's items"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

// The first word selects between reading all settings and writing a single one.
class SettingsCommand final : public Command
{
public:
    std::string_view name() const override { return "settings"; }
    std::string_view summary() const override { return "show the settings or set one key"; }
    std::string_view usage() const override;
    int run(const std::vector<std::string>& args) override;
};

} // namespace gw::cli
