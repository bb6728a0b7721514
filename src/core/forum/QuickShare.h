#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace gw::store {
class Database;
struct Settings;
} // namespace gw::store

namespace gw::forum {

// The client side of quick share: logs in to the sharing forum (check picture, login form) and
// posts a packet there as a new thread. The forum's base address is the [QuickShare] ServerURL
// setting.
class QuickShareComment final
{
public:
    explicit QuickShareComment(std::string baseUrl);

    // Saves the check picture as "QsCk.png" in the home folder; its cookies start the login.
    bool fetchCheckImage();
    // True when the cookies after the login contain "winduser".
    bool login(const std::string& userName, const std::string& password, const std::string& checkCode);
    // Posts title, Body and the packet to boardId; true when the answer names the title or
    // redirects to the new thread.
    bool postShare();

    std::string loginCookies;
    std::string boardId;
    std::string title;
    std::string body;
    std::string fileDescription;
    std::filesystem::path packetPath;
    std::string verifyToken;
    std::string error;

    static std::filesystem::path checkImagePath();

private:
    std::string m_base;
};

// The sharing forum's base address: the [QuickShare] ServerURL setting (empty: none set).
std::string quickShareServerUrl();

// The stored login is used while fewer than 30 whole days have begun since it was made.
bool quickShareLoginValid(const store::Settings& options, std::chrono::system_clock::time_point now);
// After a successful login: the user name, the cookies and their date, and the password when it
// is to be kept (otherwise a stored one is removed). Saves the settings file.
void storeQuickShareLogin(store::Settings& options, const std::string& userName, const std::string& password,
                          bool savePassword, const std::string& cookies, std::chrono::system_clock::time_point now);

struct ShareResult
{
    bool ok = false;
    std::string message;
};

// "提交" of the quick-share dialog: packs the rule (or forum plugin) named, posts it with the
// title (plus the program's version), description and file description, and removes the packet.
ShareResult publishShare(store::Database& db, QuickShareComment& share, const store::Settings& options, bool plugin,
                         const std::string& name, const std::string& title, const std::string& description,
                         const std::string& fileDescription);

} // namespace gw::forum
