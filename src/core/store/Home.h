#pragma once

#include <filesystem>

namespace gw::store {

// The user's data folder: $GW_HOME, else $XDG_DATA_HOME/gleanwell, else
// ~/.local/share/gleanwell. Every program and test finds its files through here.
class Home final
{
public:
    static std::filesystem::path path();
    static std::filesystem::path databasePath() { return path() / "Data" / "GW.db"; }
    // Where the data is: $GW_DATABASE_URL, else the setting [Database] URL, when either names a
    // postgresql:// server; else the home's file.
    static std::filesystem::path databaseLocation();
    // [Database] SyncEveryCommit: a database file's commits reach the disk before they return,
    // so a power cut loses none (a crashed process never loses one either way).
    static bool syncEveryCommit();
    static std::filesystem::path settingsPath() { return path() / "SysConfig.ini"; }
    static std::filesystem::path extensionsPath() { return path() / "extensions"; }
    // The defaults shipped with the suite, copied into a new home: $GW_SHARE_DIR, else
    // share/gleanwell beside the program's folder, else the source tree's.
    static std::filesystem::path sharedDefaultsPath();

    // Creates what a new home holds (folders, database, settings with their defaults,
    // shipped placeholders) and checks an existing one. Returns the path. Throws StoreError
    // with a clear message when the home cannot be made or its database cannot be used.
    static std::filesystem::path ensure();
};

} // namespace gw::store
