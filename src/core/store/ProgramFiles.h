#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// What a program finds where it is installed. Header only: gw's launcher uses it without
// linking the rest of the core.
namespace gw::store {

// The folder of the running program's executable; empty when it cannot be read.
inline std::filesystem::path programFolder()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

// A module's entry point: the first of the places holding a module that exports the symbol,
// opened lazily (a caller binds the few functions it calls, not every one of its libraries) and
// kept to the end of the process.
struct ModuleEntry
{
    void* symbol = nullptr;
    std::vector<std::string> reasons; // "<place>: <why not>", one a place tried
};

inline ModuleEntry findModuleEntry(const std::vector<std::filesystem::path>& places, const char* symbol,
                                   const std::string& notThatModule)
{
    ModuleEntry entry;
    for (const auto& place : places) {
        std::error_code ec;
        if (!std::filesystem::exists(place, ec)) {
            entry.reasons.push_back(place.string() + ": not there");
            continue;
        }
        void* module = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            entry.reasons.push_back(place.string() + ": " + ::dlerror());
            continue;
        }
        if ((entry.symbol = ::dlsym(module, symbol)))
            return entry;
        entry.reasons.push_back(place.string() + ": " + notThatModule);
    }
    return entry;
}

} // namespace gw::store
