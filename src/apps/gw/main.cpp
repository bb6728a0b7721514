#include "CommandModule.h"
#include "Commands.h"
#include "core/text/PageMemory.h"
#include "core/text/Version.h"
#include "core/watermark/LeakCheckHooks.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gw::cli::Command;

const Command* find(std::span<const Command* const> commands, std::string_view name)
{
    const auto found
        = std::find_if(commands.begin(), commands.end(), [&](const Command* command) { return command->name == name; });
    return found == commands.end() ? nullptr : *found;
}

void printHelp(std::ostream& out)
{
    out << "gw - Gleanwell on the command line: collection rules, text tools and the store.\n\n"
           "Usage: gw COMMAND [ARGS...]\n"
           "       gw COMMAND --help\n"
           "       gw --version\n\n"
           "Commands:\n";
    const auto list = [&](std::span<const Command* const> commands) {
        for (const Command* command : commands) {
            std::string name(command->name);
            name.resize(std::max<std::size_t>(name.size() + 2, 16), ' ');
            out << "  " << name << command->summary << "\n";
        }
    };
    list(gw::cli::builtinCommands());
    list(gw::cli::moduleCommands());
    out << "\nText commands read standard input and write standard output unchanged in encoding.\n"
           "Data lives in $GW_HOME (default $XDG_DATA_HOME/gleanwell).\n"
           "Exit status: 0 success, 1 runtime error, 2 usage error.\n";
}

// Matches the whole argument, so --help=x or -help is passed on to the command like any other
// word.
bool isHelp(const std::string& arg)
{
    return arg == "--help" || arg == "-h";
}

} // namespace

int main(int argc, char** argv)
{
    gw::text::keepPageSizedBlocks();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        try {
            printHelp(std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "gw: " << e.what() << "\n";
        }
        return 2;
    }
    if (args[0] == "--version" || args[0] == "-V") {
        std::cout << "gw (Gleanwell) " << gw::kVersion << "\n";
        return 0;
    }
    const Command* command = nullptr;
    try {
        if (isHelp(args[0]) || args[0] == "help") {
            printHelp(std::cout);
            return 0;
        }
        command = find(gw::cli::builtinCommands(), args[0]);
        if (!command)
            command = find(gw::cli::moduleCommands(), args[0]);
    } catch (const std::exception& e) {
        std::cerr << "gw: " << e.what() << "\n";
        return 1;
    }
    if (!command) {
        std::cerr << "gw: unknown command \"" << args[0] << "\" (see gw --help)\n";
        return 2;
    }

    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (std::any_of(rest.begin(), rest.end(), isHelp)) {
        std::cout << "Usage: " << command->usage;
        return 0;
    }
    try {
        return command->run(rest);
    } catch (const gw::cli::UsageError& e) {
        std::cerr << "gw " << command->name << ": " << e.what() << "\nUsage: " << command->usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "gw " << command->name << ": " << e.what() << "\n";
        return 1;
    }
}
