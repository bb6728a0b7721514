#include "Home.h"

#include "Database.h"
#include "IniFile.h"
#include "ProgramFiles.h"
#include "Settings.h"
#include "StoreError.h"
#include "SynonymList.h"
#include "pg/PgDialect.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

namespace gw::store {

namespace {

// A variable that is set but empty counts as unset.
std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

void makeFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories, so this can be called on
    // every start.
    if (ec || !std::filesystem::is_directory(folder))
        throw StoreError("cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : ""));
}

void writePlaceholder(const std::filesystem::path& file, const char* content)
{
    if (std::filesystem::exists(file))
        return;
    std::ofstream out(file, std::ios::binary);
    out << content;
    // Catches a failed open too, since writing to a stream that is not open sets its fail state.
    if (!out)
        throw StoreError("cannot write " + file.string());
}

// Files the user already has are never overwritten.
void copyDefaults(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(from, ec))
        return;
    for (auto it = std::filesystem::recursive_directory_iterator(from, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The manual and the translations are read where they are installed; a home needs no copy.
        if (it.depth() == 0 && (it->path().filename() == "manual" || it->path().filename() == "translations")) {
            it.disable_recursion_pending();
            continue;
        }
        const auto target = to / std::filesystem::relative(it->path(), from);
        if (it->is_directory())
            makeFolder(target);
        else if (!std::filesystem::exists(target))
            std::filesystem::copy_file(it->path(), target, ec);
    }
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

std::filesystem::path Home::sharedDefaultsPath()
{
    if (auto shared = fromEnvironment("GW_SHARE_DIR"); !shared.empty())
        return shared;
    if (const auto folder = programFolder(); !folder.empty()) {
        std::error_code ec;
        const auto installed = folder.parent_path() / "share" / "gleanwell";
        if (std::filesystem::is_directory(installed, ec))
            return installed;
    }
    return GW_SOURCE_SHARE_DIR;
}

namespace {

// The [Database] settings every new connection asks for: the settings file is read again only
// when it changed.
struct DatabaseSettings
{
    std::string url;
    bool syncEveryCommit = false;
};

DatabaseSettings databaseSettings()
{
    struct Cached
    {
        std::filesystem::path file;
        std::filesystem::file_time_type stamp;
        DatabaseSettings settings;
    };
    static std::mutex mutex;
    static Cached cached;
    const auto file = Home::settingsPath();
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(file, ec);
    const std::lock_guard lock(mutex);
    if (ec || cached.file != file || cached.stamp != stamp) {
        Settings options;
        if (!ec)
            loadOptions(options, file);
        cached = { file, stamp, { options.databaseUrl, options.syncEveryCommit } };
    }
    return cached.settings;
}

} // namespace

std::filesystem::path Home::databaseLocation()
{
    if (const char* url = std::getenv("GW_DATABASE_URL"); url && *url)
        return url;
    const std::string url = databaseSettings().url;
    if (!url.empty() && pg::isServerUrl(url))
        return url;
    return databasePath();
}

bool Home::syncEveryCommit()
{
    return databaseSettings().syncEveryCommit;
}

std::filesystem::path Home::ensure()
{
    const auto home = path();
    const bool fresh = !std::filesystem::exists(databasePath());
    for (const char* folder : { "Data", "extensions", "HtmlWizard", "skins" })
        makeFolder(home / folder);
    if (!std::filesystem::exists(settingsPath()))
        saveOptions(defaultOptions(), settingsPath());
    writePlaceholder(home / "RssInfo.ini", "[RSS]\n");
    SynonymList::ensure();
    if (fresh)
        copyDefaults(sharedDefaultsPath(), home);
    Database check(databaseLocation());
    return home;
}

} // namespace gw::store
