#include "AccountCommand.h"
#include "ArticleCommand.h"
#include "CategoryCommand.h"
#include "CharsetCommand.h"
#include "CheckCommand.h"
#include "CleanCommand.h"
#include "CodecCommand.h"
#include "CollectCommand.h"
#include "Command.h"
#include "ConvertCommand.h"
#include "CutCommand.h"
#include "DbCommand.h"
#include "DemoCommand.h"
#include "DiscoverCommand.h"
#include "ExchangeCommand.h"
#include "ExtractCommand.h"
#include "FetchCommand.h"
#include "FixLinksCommand.h"
#include "ForumCommand.h"
#include "ForumsCommand.h"
#include "HistoryCommand.h"
#include "InitCommand.h"
#include "ItemsCommand.h"
#include "KeyCodeCommand.h"
#include "LinksCommand.h"
#include "LoginCommand.h"
#include "MatchCommand.h"
#include "MonitorCommand.h"
#include "NewsCommand.h"
#include "PluginBoardsCommand.h"
#include "QueueCommand.h"
#include "ReplaceCommand.h"
#include "ResolveCommand.h"
#include "RuleCommand.h"
#include "RulesCommand.h"
#include "RunningCommand.h"
#include "SampleCommand.h"
#include "ScriptCommand.h"
#include "TestCommand.h"
#include "UbbCommand.h"
#include "UpdateCommand.h"
#include "VersionCommand.h"
#include "WatchCommand.h"
#include "WatermarkCommand.h"
#include "core/text/PageMemory.h"
#include "core/text/Version.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using gw::cli::Command;

std::vector<std::unique_ptr<Command>> makeCommands()
{
    using gw::cli::CodecCommand;
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<gw::cli::ResolveCommand>());
    commands.push_back(std::make_unique<gw::cli::CutCommand>());
    commands.push_back(std::make_unique<gw::cli::ReplaceCommand>());
    commands.push_back(std::make_unique<gw::cli::MatchCommand>());
    commands.push_back(std::make_unique<CodecCommand>(CodecCommand::Direction::Encode));
    commands.push_back(std::make_unique<CodecCommand>(CodecCommand::Direction::Decode));
    commands.push_back(std::make_unique<gw::cli::ConvertCommand>());
    commands.push_back(std::make_unique<gw::cli::CharsetCommand>());
    commands.push_back(std::make_unique<gw::cli::UbbCommand>());
    commands.push_back(std::make_unique<gw::cli::FixLinksCommand>());
    commands.push_back(std::make_unique<gw::cli::InitCommand>());
    commands.push_back(std::make_unique<gw::cli::RulesCommand>());
    commands.push_back(std::make_unique<gw::cli::CategoryCommand>());
    commands.push_back(std::make_unique<gw::cli::RuleCommand>());
    commands.push_back(std::make_unique<gw::cli::ForumsCommand>());
    commands.push_back(std::make_unique<gw::cli::ForumCommand>());
    commands.push_back(std::make_unique<gw::cli::HistoryCommand>());
    commands.push_back(std::make_unique<gw::cli::ArticleCommand>());
    commands.push_back(std::make_unique<gw::cli::RssCommand>());
    commands.push_back(std::make_unique<gw::cli::SettingsCommand>());
    commands.push_back(std::make_unique<gw::cli::CleanCommand>());
    commands.push_back(std::make_unique<gw::cli::CompactCommand>());
    commands.push_back(std::make_unique<gw::cli::RunningCommand>());
    commands.push_back(std::make_unique<gw::cli::UpdateCommand>());
    commands.push_back(std::make_unique<gw::cli::ItemsCommand>());
    commands.push_back(std::make_unique<gw::cli::ScriptCommand>());
    commands.push_back(std::make_unique<gw::cli::ExtensionsCommand>());
    commands.push_back(std::make_unique<gw::cli::LinksCommand>());
    commands.push_back(std::make_unique<gw::cli::LoginCommand>());
    commands.push_back(std::make_unique<gw::cli::FetchCommand>());
    commands.push_back(std::make_unique<gw::cli::CollectCommand>());
    commands.push_back(std::make_unique<gw::cli::TestCommand>());
    commands.push_back(std::make_unique<gw::cli::ExtractCommand>());
    commands.push_back(std::make_unique<gw::cli::SampleCommand>());
    commands.push_back(std::make_unique<gw::cli::CheckCommand>());
    commands.push_back(std::make_unique<gw::cli::PluginBoardsCommand>());
    commands.push_back(std::make_unique<gw::cli::KeyCodeCommand>());
    commands.push_back(std::make_unique<gw::cli::VersionCommand>());
    commands.push_back(std::make_unique<gw::cli::NewsCommand>());
    commands.push_back(std::make_unique<gw::cli::DiscoverCommand>());
    commands.push_back(std::make_unique<gw::cli::AccountCommand>());
    commands.push_back(std::make_unique<gw::cli::PostCommand>());
    commands.push_back(std::make_unique<gw::cli::MonitorCommand>());
    commands.push_back(std::make_unique<gw::cli::QueueCommand>());
    commands.push_back(std::make_unique<gw::cli::WatchCommand>());
    commands.push_back(std::make_unique<gw::cli::WatermarkCommand>());
    for (const auto kind : { gw::cli::ExchangeCommand::Kind::ExportRule, gw::cli::ExchangeCommand::Kind::ImportRule,
                             gw::cli::ExchangeCommand::Kind::ExportPlugin, gw::cli::ExchangeCommand::Kind::ImportPlugin,
                             gw::cli::ExchangeCommand::Kind::UpdatePlugin, gw::cli::ExchangeCommand::Kind::CopyRule,
                             gw::cli::ExchangeCommand::Kind::Packet })
        commands.push_back(std::make_unique<gw::cli::ExchangeCommand>(kind));
    commands.push_back(std::make_unique<gw::cli::DemoCommand>());
    commands.push_back(std::make_unique<gw::cli::DemoServeCommand>());
    commands.push_back(std::make_unique<gw::cli::DbCommand>());
    return commands;
}

void printHelp(std::ostream& out, const std::vector<std::unique_ptr<Command>>& commands)
{
    out << "gw - Gleanwell on the command line: collection rules, text tools and the store.\n\n"
           "Usage: gw COMMAND [ARGS...]\n"
           "       gw COMMAND --help\n"
           "       gw --version\n\n"
           "Commands:\n";
    for (const auto& command : commands) {
        std::string name(command->name());
        name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
        out << "  " << name << command->summary() << "\n";
    }
    out << "\nText commands read standard input and write standard output unchanged in encoding.\n"
           "Data lives in $GW_HOME (default $XDG_DATA_HOME/gleanwell).\n"
           "Exit status: 0 success, 1 runtime error, 2 usage error.\n";
}

bool isHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}

} // namespace

int main(int argc, char** argv)
{
    gw::text::keepPageSizedBlocks();
    const auto commands = makeCommands();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printHelp(std::cerr, commands);
        return 2;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "gw (Gleanwell) " << gw::kVersion << "\n";
        return 0;
    }
    if (isHelp(args[0]) || args[0] == "help") {
        printHelp(std::cout, commands);
        return 0;
    }

    Command* command = nullptr;
    for (const auto& candidate : commands) {
        if (candidate->name() == args[0])
            command = candidate.get();
    }
    if (!command) {
        std::cerr << "gw: unknown command \"" << args[0] << "\" (see gw --help)\n";
        return 2;
    }

    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::any_of(rest.begin(), rest.end(), isHelp)) {
        std::cout << "Usage: " << command->usage();
        return 0;
    }
    try {
        return command->run(rest);
    } catch (const gw::cli::UsageError& e) {
        std::cerr << "gw " << command->name() << ": " << e.what() << "\nUsage: " << command->usage();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "gw " << command->name() << ": " << e.what() << "\n";
        return 1;
    }
}
