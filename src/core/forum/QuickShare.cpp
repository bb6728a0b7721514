#include "QuickShare.h"

#include "core/net/HttpClient.h"
#include "core/net/MultipartBody.h"
#include "core/net/UrlEncoding.h"
#include "core/store/ExchangeOperations.h"
#include "core/store/Home.h"
#include "core/store/IniFile.h"
#include "core/store/Settings.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"
#include "core/text/Version.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace gw::forum {

using store::Home;

namespace {

// Writes local time in the form dayNumber reads back, so CookieDate can make the round trip
// through the settings file.
std::string dateTimeText(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// Whole days since the epoch of a local date ("YYYY-MM-DD ..."); -1 when unreadable.
long dayNumber(const std::string& text)
{
    std::tm date {};
    // Reading stops after the day, so a time that follows is ignored.
    if (text.size() < 10 || std::sscanf(text.c_str(), "%d-%d-%d", &date.tm_year, &date.tm_mon, &date.tm_mday) != 3)
        return -1;
    // std::tm counts years from 1900 and months from 0: the year 2000 becomes 100 and December 11.
    date.tm_year -= 1900;
    date.tm_mon -= 1;
    date.tm_hour = 12;
    // timegm takes the date as UTC, so no clock change can shift the count. Noon on the second day
    // of the epoch is 129600 seconds, and 129600 / 86400 gives 1.
    return static_cast<long>(timegm(&date) / 86400);
}

} // namespace

QuickShareComment::QuickShareComment(std::string baseUrl)
    : m_base(std::move(baseUrl))
{
    if (!m_base.empty() && !m_base.ends_with('/'))
        m_base += '/';
}

std::filesystem::path QuickShareComment::checkImagePath()
{
    return Home::path() / "QsCk.png";
}

bool QuickShareComment::fetchCheckImage()
{
    net::HttpClient client;
    client.timeout = std::chrono::milliseconds(90000);
    const auto now
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (!client.perform("GET", m_base + "ck.php?nowtime=" + std::to_string(now))) {
        error = client.error;
        return false;
    }
    std::ofstream(checkImagePath(), std::ios::binary | std::ios::trunc) << client.responseBody;
    loginCookies = client.cookies.text();
    return true;
}

bool QuickShareComment::login(const std::string& userName, const std::string& password, const std::string& checkCode)
{
    net::HttpClient client;
    client.timeout = std::chrono::milliseconds(90000);
    client.cookies = net::CookieJar::fromText(loginCookies);
    client.contentType = "application/x-www-form-urlencoded";
    const std::pair<std::string, std::string> fields[]
        = { { "pwuser", userName }, { "pwpwd", password },    { "gdcode", checkCode },    { "hideid", "0" },
            { "lgt", "0" },         { "cktime", "31536000" }, { "forward", "index.php" }, { "jumpurl", "index.php" },
            { "step", "2" } };
    for (const auto& [name, value] : fields)
        client.body += name + "=" + net::urlEncode(value) + "&";
    client.perform("POST", m_base + "login.php?");
    loginCookies = client.cookies.text();
    return loginCookies.find("winduser") != std::string::npos;
}

bool QuickShareComment::postShare()
{
    net::HttpClient client;
    client.timeout = std::chrono::milliseconds(15000);
    client.cookies = net::CookieJar::fromText(loginCookies);
    const std::string postPage = m_base + "post.php?fid=" + boardId;
    client.headers = { "Referer: " + postPage };
    if (!client.perform("GET", postPage)) {
        error = client.error;
        return false;
    }
    verifyToken = text::cutBetween(client.responseBody, "name=\"verify\" value=\"", "\" />", false);
    if (verifyToken.empty()) {
        error = "the post page carries no verify token";
        return false;
    }
    std::ifstream in(packetPath, std::ios::binary);
    const std::string packet { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    net::MultipartBody form;
    const auto add = [&](const char* name, const std::string& value) { form.addFormField(name, value); };
    add("verify", verifyToken);
    add("atc_title", title);
    for (const auto& [name, value] : { std::pair { "atc_iconid", "1" },
                                       { "atc_autourl", "0" },
                                       { "atc_usesign", "1" },
                                       { "atc_convert", "1" },
                                       { "atc_email", "1" } })
        add(name, value);
    add("atc_content", body);
    for (const auto& [name, value] :
         { std::pair { "atc_anonymous", "1" }, { "atc_rvrc", "0" }, { "atc_money", "0" }, { "atc_downrvrc1", "0" } })
        add(name, value);
    add("atc_desc1", fileDescription);
    form.addFile("atc_attachment1", packetPath.filename().string(), packet, "application/octet-stream");
    for (int i = 2; i <= 4; ++i) {
        add(("atc_downrvrc" + std::to_string(i)).c_str(), "0");
        add(("atc_desc" + std::to_string(i)).c_str(), "");
        add(("atc_attachment" + std::to_string(i)).c_str(), "");
    }
    for (const auto& [name, value] : { std::pair { "step", "2" }, { "pid", "" }, { "action", "new" } })
        add(name, value);
    add("fid", boardId);
    for (const auto& [name, value] : { std::pair { "tid", "0" },
                                       { "article", "" },
                                       { "special", "0" },
                                       { "Submit", "提 交" },
                                       { "atc_html", "1" } })
        add(name, value);
    form.finishBody();

    client.headers = { "Referer: " + postPage, "Accept: */*" };
    client.body = form.data();
    client.contentType = form.requestContentType();
    client.perform("POST", m_base + "post.php?");
    return client.responseBody.find(title) != std::string::npos
        || text::joinLines(client.responseHeaders).find("Location: read.php?tid=") != std::string::npos;
}

bool quickShareLoginValid(const store::Settings& options, std::chrono::system_clock::time_point now)
{
    const long stored = dayNumber(options.cookieDate);
    if (options.userName.empty() || options.cookies.empty() || stored < 0)
        return false;
    return dayNumber(dateTimeText(now)) - stored + 1 < 30;
}

std::string quickShareServerUrl()
{
    return store::IniFile::load(Home::settingsPath()).readString("QuickShare", "ServerURL", "");
}

void storeQuickShareLogin(store::Settings& options, const std::string& userName, const std::string& password,
                          bool savePassword, const std::string& cookies, std::chrono::system_clock::time_point now)
{
    options.userName = userName;
    // Unticked means the user wants no password kept here, an older one included.
    options.userPassword = savePassword ? password : std::string();
    options.cookies = cookies;
    options.cookieDate = dateTimeText(now);
    store::saveOptions(options, Home::settingsPath());
}

ShareResult publishShare(store::Database& db, QuickShareComment& share, const store::Settings& options, bool plugin,
                         const std::string& name, const std::string& title, const std::string& description,
                         const std::string& fileDescription)
{
    if (text::isBlank(title) || text::isBlank(description))
        return { false, "请正确输入发布内容和标题（名称）" };
    const auto packet = Home::path() / (name + (plugin ? ".gwp" : ".gwr"));
    const store::ExchangeResult made
        = plugin ? store::exportPlugin(db, name, packet) : store::exportRule(db, name, packet);
    if (!made.ok)
        return { false,
                 plugin ? "网站插件文件制作出现错误，请重试！！！" : "资源网站规则文件制作出现错误，请重试！！！" };
    share.title = title + " GW版本：【" + std::string(gw::kVersionFour) + "】";
    share.boardId = std::to_string(plugin ? options.pluginId : options.shareRuleId);
    share.body = description;
    share.fileDescription = fileDescription;
    share.packetPath = packet;
    const bool ok = share.postShare();
    std::error_code ec;
    std::filesystem::remove(packet, ec);
    if (plugin)
        return { ok,
                 ok ? "插件发布成功，非常感谢您的共享！！！"
                    : "插件发布失败，请检查您输入的信息是否正确或者重新登录。" };
    return { ok,
             ok ? "规则发布成功，非常感谢您的共享！！！" : "规则发布失败，请检查您输入的信息是否正确或者重新登录。" };
}

} // namespace gw::forum
