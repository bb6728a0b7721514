#include "Home.h"

#include "Database.h"
#include "IniOptions.h"
#include "StoreError.h"

#include <cstdlib>
#include <fstream>

namespace gw::store {

namespace {

std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

void makeFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder))
        throw StoreError("cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : ""));
}

void writePlaceholder(const std::filesystem::path& file, const char* content)
{
    if (std::filesystem::exists(file))
        return;
    std::ofstream out(file, std::ios::binary);
    out << content;
    if (!out)
        throw StoreError("cannot write " + file.string());
}

} // namespace

std::filesystem::path Home::path()
{
    if (auto home = fromEnvironment("GW_HOME"); !home.empty())
        return home;
    if (auto data = fromEnvironment("XDG_DATA_HOME"); !data.empty())
        return data / "gleanwell";
    auto user = fromEnvironment("HOME");
    return (user.empty() ? std::filesystem::path("/tmp") : user) / ".local" / "share" / "gleanwell";
}

std::filesystem::path Home::ensure()
{
    const auto home = path();
    for (const char* folder : {"Data", "extensions", "HtmlWizard", "skins"})
        makeFolder(home / folder);
    if (!std::filesystem::exists(settingsPath()))
        SaveOptions(DefaultOptions(), settingsPath());
    writePlaceholder(home / "RssInfo.ini", "[RSS]\n");
    Database check(databasePath());
    return home;
}

} // namespace gw::store
