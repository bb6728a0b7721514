#include "CommandModule.h"

#include "Commands.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

namespace gw::cli {

namespace {

constexpr const char* kModuleName = "gw-commands.so";

std::string executableFolder()
{
    std::array<char, 4096> path {};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return ".";
    std::string folder(path.data(), static_cast<std::size_t>(length));
    const auto slash = folder.rfind('/');
    return slash == std::string::npos ? "." : folder.substr(0, slash);
}

std::span<const Command* const> load()
{
    const std::string folder = executableFolder();
    // Beside gw in the build tree; in the library folder once installed.
    const std::string places[]
        = { folder + "/" + kModuleName, folder + "/" GW_COMMANDS_INSTALLED_FOLDER "/" + kModuleName };
    std::string reasons;
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) {
            reasons += "\n  " + place + ": not there";
            continue;
        }
        // Lazy: a command binds the few functions it calls, not every one of dozens of libraries.
        void* module = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        const char* error = module ? nullptr : ::dlerror();
        if (module) {
            using Entry = decltype(&gw_module_commands);
            if (const auto entry = reinterpret_cast<Entry>(::dlsym(module, "gw_module_commands"))) {
                std::size_t count = 0;
                const Command* const* commands = entry(&count);
                return { commands, count };
            }
            error = "it has no command table";
        }
        reasons += "\n  " + place + ": " + error;
    }
    throw std::runtime_error("cannot load its commands; looked for " + std::string(kModuleName) + " in" + reasons);
}

} // namespace

std::span<const Command* const> moduleCommands()
{
    static const std::span<const Command* const> commands = load();
    return commands;
}

} // namespace gw::cli
