#include "ApiTarget.h"

#include "DiscourseTarget.h"
#include "RequestLimits.h"
#include "WordPressTarget.h"
#include "core/html/HtmlDocument.h"
#include "core/html/HtmlElement.h"
#include "core/net/HttpClient.h"
#include "core/net/MimeTypes.h"
#include "core/text/AsciiCase.h"
#include "core/text/Digest.h"
#include "core/text/Guid.h"
#include "core/text/LineList.h"
#include "core/text/UrlResolver.h"

#include <nlohmann/json.hpp>

namespace gw::forum {

namespace {

// Pictures larger than this are left where they are: no target takes them.
constexpr std::size_t kMaxPictureBytes = 32u * 1024 * 1024;

struct FetchedPicture
{
    std::string bytes;
    std::string type;
};

std::optional<FetchedPicture> fetchPicture(const std::string& url, const SourcePage& source)
{
    net::HttpClient http;
    const net::RequestLimits limits = requestLimits();
    http.timeout = limits.timeout;
    http.maxBodyBytes = kMaxPictureBytes;
    http.cookies = net::CookieJar::fromText(source.cookies);
    http.proxy = source.proxy;
    if (!source.url.empty())
        http.headers = { "Referer: " + source.url };
    if (!http.perform("GET", url) || http.resultCode != 200 || http.responseBody.empty())
        return std::nullopt;
    std::string type = text::toAsciiLower(http.responseHeader("Content-Type"));
    if (const auto semicolon = type.find(';'); semicolon != std::string::npos)
        type.resize(semicolon);
    if (!type.starts_with("image/")) {
        // Servers send pictures as octet streams too; the address then says what it is.
        const std::string extension = text::toAsciiLower(net::extensionOfUrl(url));
        static const std::map<std::string, std::string> kTypes
            = { { "jpg", "image/jpeg" }, { "jpeg", "image/jpeg" }, { "png", "image/png" },
                { "gif", "image/gif" },  { "webp", "image/webp" }, { "bmp", "image/bmp" } };
        const auto known = kTypes.find(extension);
        if (known == kTypes.end())
            return std::nullopt;
        type = known->second;
    }
    return FetchedPicture { std::move(http.responseBody), type };
}

} // namespace

std::string ApiAnswer::member(std::string_view name) const
{
    if (!json || !json->is_object())
        return {};
    const auto found = json->find(name);
    if (found == json->end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<long long>());
    return {};
}

ApiAnswer readApiAnswer(net::HttpResponse response)
{
    ApiAnswer answer;
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (!json.is_discarded()) {
        if (json.is_object()) {
            if (const auto code = json.find("code"); code != json.end() && code->is_string())
                answer.code = code->get<std::string>();
            else if (const auto type = json.find("error_type"); type != json.end() && type->is_string())
                answer.code = type->get<std::string>();
            if (const auto message = json.find("message"); message != json.end() && message->is_string())
                answer.message = message->get<std::string>();
            if (const auto errors = json.find("errors"); errors != json.end() && errors->is_array()) {
                for (const auto& error : *errors) {
                    if (error.is_string())
                        answer.message += (answer.message.empty() ? "" : "；") + error.get<std::string>();
                }
            }
        }
        answer.json = std::make_shared<const nlohmann::json>(std::move(json));
    }
    answer.response = std::move(response);
    return answer;
}

int retryAfterSeconds(const net::HttpResponse& answer)
{
    for (const std::string& line : text::splitLines(answer.headers)) {
        if (text::toAsciiLower(line.substr(0, 12)) == "retry-after:")
            return std::max(0, std::atoi(std::string(line.substr(12)).c_str()));
    }
    return 0;
}

std::string apiAddress(const model::Forum& forum, std::string_view route, std::string_view query)
{
    std::string address = forum.postPage.empty() ? "{route}" : forum.postPage;
    const auto token = address.find("{route}");
    if (token == std::string::npos)
        address += route;
    else
        address.replace(token, 7, route);
    if (!query.empty())
        address += (address.find('?') == std::string::npos ? "?" : "&") + std::string(query);
    return text::resolveUrl(forum.baseUrl(), address);
}

std::string postKeyOf(int ruleId, const std::string& url)
{
    const std::string seed = url.empty() ? text::newGuidHex() : std::to_string(ruleId) + " " + url;
    return "gw-" + text::toAsciiLower(text::md5Hex(seed).substr(0, 24));
}

std::string pictureFileName(const std::string& url, const std::string& contentType)
{
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string name = path.substr(path.rfind('/') + 1);
    const bool plain = !name.empty() && name.size() <= 80 && name.find('.') != std::string::npos
        && std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
    if (plain && !name.starts_with('.'))
        return name;
    std::string extension = net::extensionOfMimeType(contentType);
    if (extension.empty())
        extension = "jpg";
    return "picture-" + text::toAsciiLower(text::md5Hex(url).substr(0, 12)) + "." + extension;
}

PictureUploads::Result PictureUploads::prepare(const std::string& html, const SourcePage& source, bool upload,
                                               const Upload& send)
{
    Result result;
    const auto document = html::HtmlDocument::loadFragment(html);
    if (!document) {
        result.html = html;
        return result;
    }
    for (auto element : document->bodyElements()) {
        const std::string tag = element.tagName();
        if (tag == "SCRIPT" || tag == "STYLE" || tag == "NOSCRIPT") {
            element.remove();
            continue;
        }
        if (tag != "IMG" || !upload)
            continue;
        const std::string src = element.attribute("src");
        if (src.empty() || src.starts_with("data:"))
            continue;
        const std::string address = text::resolveUrl(source.url, src);
        auto done = m_done.find(address);
        if (done == m_done.end()) {
            const auto fetched = fetchPicture(address, source);
            if (!fetched)
                continue;
            const PictureUpload sent = send(fetched->bytes, pictureFileName(address, fetched->type), fetched->type);
            if (sent.refusedAccount) {
                result.error = sent.error;
                return result;
            }
            if (!sent.picture)
                continue;
            done = m_done.emplace(address, *sent.picture).first;
        }
        element.setAttribute("src", done->second.address);
        if (result.firstId.empty())
            result.firstId = done->second.id;
    }
    result.html = document->bodyInnerHtml();
    return result;
}

PictureUploads::Result ApiPreparation::prepare(const model::Account& account, const std::string& body,
                                               const SourcePage& source, bool upload, const Check& check,
                                               const PictureUploads::Upload& send)
{
    if (!m_checked.contains(account.userName)) {
        const AccountCheck checked = check(account);
        if (!checked.ok)
            return { {}, {}, checked.reason };
        m_checked.insert(account.userName);
    }
    return m_pictures.prepare(body, source, upload, send);
}

AccountCheck checkApiAccount(const model::Forum& forum, const model::Account& account)
{
    net::HttpSession session(requestLimits());
    if (forum.kindOfTarget() == model::TargetKind::Discourse)
        return DiscourseTarget::checkAccount(forum, account, session);
    return WordPressTarget::checkAccount(forum, account, session);
}

model::Boards apiCategories(const model::Forum& forum, const model::Account* account, std::string& error)
{
    net::HttpSession session(requestLimits());
    if (forum.kindOfTarget() == model::TargetKind::Discourse)
        return DiscourseTarget::categories(forum, account, session, error);
    return WordPressTarget::categories(forum, account, session, error);
}

} // namespace gw::forum
