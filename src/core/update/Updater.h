#pragma once

#include "UpdateManifest.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace gw::net {
class HttpClient;
}

namespace gw::update {

// One update: what the server offers, the files fetched into a staging folder beside the
// programs (same file system, so installing is a rename), and the script that installs them
// once the suite's programs have exited. The updater window and `gw update` drive it; it shows
// nothing and says what failed.
class Updater final
{
public:
    struct Settings
    {
        std::string baseUrl; // the folder holding Updates.xml, ending with "/"
        std::string publicKey; // when set, the manifest must be signed and every file hashed
        std::string caFile; // certificate authorities to trust for the server, when set
        std::filesystem::path programFolder;
        std::string installedVersion;
    };

    explicit Updater(Settings settings);
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    enum class Offer { Newer, Same, Older, Failed };
    struct Check
    {
        Offer offer = Offer::Failed;
        std::string message; // why it failed
        UpdateManifest manifest;
    };
    // Fetches and reads the manifest (and its signature when a key is set).
    Check check();

    // Fetches every file of the manifest into a fresh staging folder and checks its digest.
    // False with message set; the staging folder is then gone again.
    bool download(const UpdateManifest& manifest, std::string& message);
    // Writes the install script into the staging folder and returns its path: it waits until
    // no program of the suite runs, moves the old files aside and the new ones in (putting the
    // old ones back when a move fails), upgrades the database (gw init) and removes the staging
    // folder. Names reach the script only single-quoted.
    std::filesystem::path writeScript(const UpdateManifest& manifest) const;

    // From any thread: the transfer under way ends at once and download() fails.
    void abort();

    std::filesystem::path stagingFolder() const { return m_staging; }

    // Called as files are fetched (on the calling thread of download()).
    std::function<void(std::size_t index, std::size_t count, const std::string& name)> onFile;
    std::function<void(std::int64_t received, std::int64_t total)> onProgress;

private:
    bool fetch(const std::string& url, const std::function<bool(std::string_view)>& sink, std::string& message);
    bool fetchText(const std::string& url, std::string& text, std::string& message);

    Settings m_settings;
    std::filesystem::path m_staging;
    std::mutex m_clientMutex;
    net::HttpClient* m_client = nullptr;
    std::atomic<bool> m_aborted { false };
};

// The suite's programs, as the install script waits for them.
inline constexpr const char* kSuitePrograms[] = { "gwcollect", "gwmon", "boardwright", "shrinkwell", "freshen" };

} // namespace gw::update
