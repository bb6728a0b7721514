#include "Discovery.h"

#include "AccountLogin.h"
#include "ApiTarget.h"
#include "FormReader.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/html/HtmlDocument.h"
#include "core/html/HtmlEntities.h"
#include "core/net/HttpClient.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace gw::forum {

namespace {

bool stopped(StopFlag stop)
{
    return stop && stop->load();
}

std::string charsetOf(const model::Forum& forum, const std::string& page, const std::string& headers)
{
    std::string name = forum.charset;
    if (name == charset::kAutoDetect || name.empty()) {
        name.clear();
        charset::detectCharset(page, name, charset::charsetOfContentType(headers));
    }
    return name;
}

// Fetches a page with the client as it stands (its cookies), into result.
bool fetchInto(net::HttpClient& client, const model::Forum& forum, const std::string& url, const std::string& referer,
               bool gzip, DiscoveredPage& result)
{
    clearRequest(client);
    if (!referer.empty())
        client.headers.push_back("Referer: " + referer);
    std::string page;
    const bool came = getWithClient(client, url, gzip, page);
    result.url = url;
    result.headers = text::joinLines(client.responseHeaders);
    result.cookies = client.cookies.text();
    result.error = pageError(client, came);
    if (!result.error.empty())
        return false;
    result.charset = charsetOf(forum, page, result.headers);
    result.page = charset::toLocal(page, result.charset);
    return true;
}

void listFields(store::Database& db, const model::Forum& forum, int formType, bool withTextareas,
                DiscoveredPage& result)
{
    for (const auto& element : parsHtmElementToArray(result.page, std::to_string(formType))) {
        if (element.name.empty() || (!withTextareas && element.type == "TEXTAREA"))
            continue;
        // A form's own entry is known by its key, after "Form-".
        const std::string form = element.type == "Action" ? element.name.substr(5) : element.form;
        result.fields.push_back({ element.name, element.type, element.value,
                                  store::ForumStore(db).fieldValue(forum.id, formType, element.name).value_or(""),
                                  form });
    }
}

// Logs the account in on the client; false (with the reason in result) when it could not.
bool logIn(store::Database& db, const model::Forum& forum, const std::string& account, net::HttpClient& client,
           std::vector<std::string>& status, std::string& error)
{
    if (account.empty())
        return true; // a guest look
    status.push_back("正在登录选中用户。。。");
    const LoginAttempt login = loginOnClient(db, forum, account, client);
    if (!login.ok) {
        error = "用户 " + account + " 登录失败" + (login.reason.empty() ? std::string() : "：" + login.reason);
        return false;
    }
    return true;
}

DiscoveredPage discoverForm(store::Database& db, const model::Forum& forum, const std::string& account,
                            const std::string& url, int formType, bool gzip, StopFlag stop)
{
    DiscoveredPage result;
    net::HttpClient client;
    client.proxy = forum.proxy();
    client.timeout = std::chrono::milliseconds(30000);
    if (!logIn(db, forum, account, client, result.status, result.error) || stopped(stop))
        return result;
    result.status.push_back("登录完毕，开始获取页面。。。");
    if (!fetchInto(client, forum, url, forum.url + forum.indexPage, gzip, result) || stopped(stop))
        return result;
    listFields(db, forum, formType, true, result);
    result.status.push_back("列表页面分析完毕。。。");
    result.ok = true;
    return result;
}

bool nameLike(const std::string& lowerName, std::initializer_list<std::string_view> words)
{
    for (const auto word : words) {
        if (lowerName.find(word) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

DiscoveredPage discoverLoginFields(store::Database& db, const model::Forum& forum, StopFlag stop)
{
    DiscoveredPage result;
    net::HttpClient client;
    client.proxy = forum.proxy();
    client.timeout = std::chrono::milliseconds(30000);
    result.status.push_back("正在获取登录页面信息。。。");
    if (!fetchInto(client, forum, forum.url + forum.loginPage, forum.url, true, result) || stopped(stop))
        return result;
    result.status.push_back("正在匹配页面信息。。。");
    listFields(db, forum, model::FormLogin, false, result);
    result.status.push_back("登录页面分析完毕。。。");
    result.ok = true;
    return result;
}

namespace {

constexpr std::size_t kMostBoardPages = 50;

// The value of a query parameter of an address ("" when it has none).
std::string queryValue(const std::string& url, std::string_view name)
{
    const auto query = url.find('?');
    if (query == std::string::npos)
        return {};
    const std::string_view rest = std::string_view(url).substr(query + 1, url.find('#', query) - query - 1);
    for (std::size_t pos = 0; pos <= rest.size();) {
        const auto end = std::min(rest.find('&', pos), rest.size());
        const std::string_view pair = rest.substr(pos, end - pos);
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
        pos = end + 1;
    }
    return {};
}

// A link that names a board but leads to a thread of it (Discuz and PhpWind: "tid") or names a
// category, which takes no posts (Discuz "gid", PhpWind "c=cate"), is no board link.
bool threadOrCategory(const std::string& address)
{
    return !queryValue(address, "tid").empty() || !queryValue(address, "gid").empty()
        || queryValue(address, "c") == "cate";
}

// The board's name as a link shows it; PhpWind's thread lists write it in brackets.
std::string boardName(const html::HtmlElement& link)
{
    std::string name(text::trimmed(html::stripTags(link.innerHtml())));
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        name = std::string(text::trimmed(std::string_view(name).substr(1, name.size() - 2)));
    return name;
}

struct BoardLink
{
    std::string id;
    std::string name;
    std::string address;
};

// The board links of a page: the link's markup matches the keyword, the id is cut between the
// markers (entities decoded, up to the next parameter or quote), one entry an id, named by its
// first link with words.
void collectBoards(const std::string& page, const std::string& pageUrl, const text::Regex& match,
                   const text::Regex& idPattern, std::vector<BoardLink>& boards)
{
    const auto document = html::HtmlDocument::loadPage(page);
    if (!document)
        return;
    for (const auto& element : document->bodyElements()) {
        if (element.tagName() != "A")
            continue;
        const std::string outer = element.outerHtml();
        text::RegexMatch found;
        if (!match.search(outer, 0, found))
            continue;
        const std::string href = element.attribute("href");
        if (text::startsWithNoCase(href, "javascript:"))
            continue; // a script's link names no page
        const std::string address = text::resolveUrl(pageUrl, href);
        if (threadOrCategory(address))
            continue;
        std::string id;
        if (idPattern.search(outer, 0, found))
            id = html::decodeEntities(found.group(1));
        // An id ends where the address goes on: the next parameter, a quote, a bracket.
        const auto end = std::find_if(
            id.begin(), id.end(), [](unsigned char c) { return !std::isalnum(c) && c != '_' && c != '-' && c < 0x80; });
        id.erase(end, id.end());
        if (id.empty())
            continue;
        const std::string name = boardName(element);
        const auto known = std::find_if(boards.begin(), boards.end(), [&](const BoardLink& b) { return b.id == id; });
        if (known == boards.end())
            boards.push_back({ id, name, address });
        else if (known->name.empty())
            known->name = name;
    }
}

} // namespace

DiscoveredBoards discoverBoards(store::Database& db, const model::Forum& forum, const std::string& account,
                                const std::string& listUrl, const std::string& keyword, const std::string& idStart,
                                const std::string& idEnd, StopFlag stop)
{
    DiscoveredBoards result;
    if (forum.postsThroughApi()) {
        // A REST target's boards are its categories, read from its API as the account sees them.
        const auto signer = account.empty() ? std::nullopt : store::AccountStore(db).find(forum.id, account);
        result.status.push_back("正在读取分类。。。");
        const model::Boards categories = apiCategories(forum, signer ? &*signer : nullptr, result.error);
        for (const auto& category : categories)
            result.boards.emplace_back(category.id, category.name);
        result.ok = result.error.empty();
        if (result.ok)
            result.status.push_back("读取到 " + std::to_string(categories.size()) + " 个分类");
        return result;
    }
    net::HttpClient client;
    client.proxy = forum.proxy();
    client.timeout = std::chrono::milliseconds(30000);
    if (!logIn(db, forum, account, client, result.status, result.error) || stopped(stop))
        return result;
    result.status.push_back("登录完毕，开始获取列表页面。。。");
    // The list's address is written like the forum's others: relative to BBSUrl.
    const std::string address = text::resolveUrl(forum.baseUrl(), listUrl);
    DiscoveredPage page;
    if (!fetchInto(client, forum, address, forum.url, true, page)) {
        result.error = page.error;
        return result;
    }
    result.page = page.page;
    result.status.push_back("列表页面下载完毕，开始分析。。。");
    std::vector<BoardLink> boards;
    try {
        const auto match = text::Regex::cached(keyword.empty() ? std::string(".") : keyword);
        const auto idPattern
            = text::Regex::cached("(?is)" + text::markerPattern(idStart) + "(.*?)" + text::markerPattern(idEnd));
        if (!html::HtmlDocument::loadPage(page.page)) {
            result.error = "列表页面无法分析";
            return result;
        }
        collectBoards(page.page, address, *match, *idPattern, boards);
        // A board's own page lists its sub-boards, which the list page may leave out.
        const std::size_t topLevel = std::min(boards.size(), kMostBoardPages);
        for (std::size_t i = 0; i < topLevel && !stopped(stop); ++i) {
            const std::string boardAddress = boards[i].address; // the list grows below
            if (text::urlOrigin(boardAddress) != text::urlOrigin(address))
                continue;
            DiscoveredPage board;
            if (fetchInto(client, forum, boardAddress, address, true, board))
                collectBoards(board.page, boardAddress, *match, *idPattern, boards);
        }
    } catch (const text::RegexError& error) {
        result.error = std::string("版块连接关键字或ID标记无法使用：") + error.what();
        return result;
    }
    for (const auto& board : boards)
        result.boards.emplace_back(board.id, board.name);
    result.status.push_back("目标页面分析完毕......");
    result.ok = true;
    return result;
}

DiscoveredPage discoverPostFields(store::Database& db, const model::Forum& forum, const std::string& account,
                                  const std::string& fid, StopFlag stop)
{
    const std::string url = text::plainReplace(forum.url + forum.postPage, "{fid}", fid, true);
    return discoverForm(db, forum, account, url, model::FormPost, true, stop);
}

DiscoveredPage discoverReplyFields(store::Database& db, const model::Forum& forum, const std::string& account,
                                   const std::string& replyUrl, StopFlag stop)
{
    if (text::isBlank(replyUrl)) {
        DiscoveredPage result;
        result.error = "请输入回帖链接";
        return result;
    }
    return discoverForm(db, forum, account, replyUrl, model::FormReply, false, stop);
}

std::string mainForm(const DiscoveredPage& page, int formType)
{
    const std::string telling = formType == model::FormLogin ? "PASSWORD" : "TEXTAREA";
    std::map<std::string, int> sizes;
    for (const auto& field : page.fields) {
        if (text::toAsciiUpper(field.type) == telling)
            return field.form;
        if (field.type != "Action")
            ++sizes[field.form];
    }
    std::string largest;
    int most = 0;
    for (const auto& [form, size] : sizes) {
        if (size > most) {
            most = size;
            largest = form;
        }
    }
    return largest;
}

std::vector<DiscoveredField> mainFormFields(const DiscoveredPage& page, int formType)
{
    const std::string form = mainForm(page, formType);
    std::vector<DiscoveredField> fields;
    for (const auto& field : page.fields) {
        if (field.form == form)
            fields.push_back(field);
    }
    return fields;
}

std::pair<int, std::string> suggestedValue(const DiscoveredField& field, int formType)
{
    const std::string type = text::toAsciiUpper(field.type);
    const std::string name = text::toAsciiLower(field.name);
    if (type == "ACTION" || type == "HIDDEN")
        return { 1, "{parsdefault}" };
    if (type == "PASSWORD")
        return { 2, "{password}" };
    if (formType == model::FormLogin && type == "TEXT"
        && nameLike(name, { "user", "name", "login", "account", "email" }))
        return { 2, "{username}" };
    if (formType != model::FormLogin) {
        if (type == "TEXTAREA" || nameLike(name, { "content", "message" }))
            return { 2, "{tcontent}" };
        if (type == "TEXT" && nameLike(name, { "subject", "title" }))
            return { 2, "{ttitle}" };
        if (name == "fid")
            return { 2, "{fid}" };
        if (name == "tid")
            return { 2, "{tid}" };
    }
    return { 0, field.pageValue };
}

} // namespace gw::forum
