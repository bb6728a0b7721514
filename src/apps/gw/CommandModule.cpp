#include "CommandModule.h"

#include "Commands.h"
#include "core/store/ProgramFiles.h"

#include <stdexcept>
#include <string>

namespace gw::cli {

namespace {

constexpr const char* kModuleName = "gw-commands.so";

std::span<const Command* const> load()
{
    std::filesystem::path folder = store::programFolder();
    if (folder.empty())
        folder = ".";
    // Beside gw in the build tree; in the library folder once installed.
    const auto found
        = store::findModuleEntry({ folder / kModuleName, folder / GW_COMMANDS_INSTALLED_FOLDER / kModuleName },
                                 "gw_module_commands", "it has no command table");
    if (found.symbol) {
        std::size_t count = 0;
        const Command* const* commands = reinterpret_cast<decltype(&gw_module_commands)>(found.symbol)(&count);
        return { commands, count };
    }
    std::string reasons;
    for (const auto& reason : found.reasons)
        reasons += "\n  " + reason;
    throw std::runtime_error("cannot load its commands; looked for " + std::string(kModuleName) + " in" + reasons);
}

} // namespace

std::span<const Command* const> moduleCommands()
{
    static const std::span<const Command* const> commands = load();
    return commands;
}

} // namespace gw::cli
