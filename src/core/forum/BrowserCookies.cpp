#include "WebForms.h"

#include "core/text/AsciiCase.h"
#include "core/text/UrlResolver.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace gw::forum {

namespace {

// A cookie kept for ".example.com" goes to every host under it; one for "www.example.com" to that
// host only.
bool cookieFor(std::string cookieHost, const std::string& host)
{
    cookieHost = text::toAsciiLower(cookieHost);
    if (cookieHost == host)
        return true;
    if (!cookieHost.starts_with('.'))
        return false;
    return host == cookieHost.substr(1) || (host.size() > cookieHost.size() && host.ends_with(cookieHost));
}

std::vector<std::filesystem::path> firefoxStores()
{
    std::vector<std::filesystem::path> stores;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return stores;
    for (const auto& folder :
         { std::filesystem::path(home) / ".mozilla" / "firefox",
           std::filesystem::path(home) / "snap" / "firefox" / "common" / ".mozilla" / "firefox" }) {
        std::error_code ec;
        for (const auto& profile : std::filesystem::directory_iterator(folder, ec)) {
            if (std::filesystem::exists(profile.path() / "cookies.sqlite", ec))
                stores.push_back(profile.path() / "cookies.sqlite");
        }
    }
    return stores;
}

// The cookies of one store for the host. Read from a copy, its log beside it: a running Firefox
// holds the file locked, and its last cookies may be in the log still.
void readStore(const std::filesystem::path& store, const std::string& host, std::string& cookies)
{
    std::error_code ec;
    // The copy holds the user's sessions: a folder only the user can enter (mkdtemp makes it 0700).
    std::string folder = (std::filesystem::temp_directory_path(ec) / "gw-cookies-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return;
    const std::filesystem::path copy = folder;
    const auto file = copy / "cookies.sqlite";
    std::filesystem::copy_file(store, file, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
        std::error_code none;
        std::filesystem::copy_file(store.string() + "-wal", file.string() + "-wal",
                                   std::filesystem::copy_options::overwrite_existing, none);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT host, name, value, expiry FROM moz_cookies", -1, &statement, nullptr)
                == SQLITE_OK) {
                const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    const auto text = [&](int column) {
                        const auto* value = sqlite3_column_text(statement, column);
                        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
                    };
                    // Seconds in most versions, milliseconds in the newest.
                    auto expiry = sqlite3_column_int64(statement, 3);
                    if (expiry > 100000000000LL)
                        expiry /= 1000;
                    if (expiry < now || !cookieFor(text(0), host) || text(1).empty())
                        continue;
                    cookies += text(1) + "=" + text(2) + "\r\n";
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }
    std::filesystem::remove_all(copy, ec);
}

} // namespace

bool browserCookies(const std::string& url, std::string& cookies)
{
    cookies.clear();
    const std::string host = text::urlHost(url);
    if (host.empty())
        return false;
    for (const auto& store : firefoxStores())
        readStore(store, host, cookies);
    return !cookies.empty();
}

} // namespace gw::forum
