#include "WordPressTarget.h"

#include "RequestLimits.h"
#include "core/html/HtmlEntities.h"
#include "core/store/PostLog.h"
#include "core/text/Digest.h"

#include <nlohmann/json.hpp>

namespace gw::forum {

namespace {

std::string authorization(const model::Account& account)
{
    return "Authorization: Basic " + text::base64(account.userName + ":" + account.password);
}

// WordPress's words with its code, tags gone (its messages carry <strong>).
std::string wordsOf(const ApiAnswer& answer)
{
    std::string words = html::textLine(answer.message);
    if (!answer.code.empty())
        words += (words.empty() ? "" : "（") + answer.code + (words.empty() ? "" : "）");
    if (words.empty())
        words = "HTTP " + std::to_string(answer.response.status);
    return words;
}

std::string dump(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

WordPressTarget::WordPressTarget(model::Forum forum)
    : m_forum(std::move(forum))
    , m_session(requestLimits())
{
}

std::string WordPressTarget::accountRefusal(const ApiAnswer& answer)
{
    if (answer.code == "incorrect_password" || answer.code == "invalid_username" || answer.code == "invalid_email")
        return "WordPress 不接受这个帐号：" + wordsOf(answer)
            + "。请核对用户名和应用密码（用户资料页的 Application Passwords，不是登录密码）";
    // WordPress answers a wrong password exactly as a request that came without one: a server
    // that drops the Authorization header looks the same.
    return "WordPress 没有认出帐号（HTTP " + std::to_string(answer.response.status) + "，" + wordsOf(answer)
        + "）：应用密码不对，或网站服务器没有把 Authorization 请求头交给 WordPress"
          "（Apache 在 .htaccess 加 SetEnvIf Authorization \"(.*)\" HTTP_AUTHORIZATION=$1；nginx 与 PHP-FPM 默认会传）";
}

AccountCheck WordPressTarget::checkAccount(const model::Forum& forum, const model::Account& account,
                                           net::HttpSession& session)
{
    session.setCookies("");
    const ApiAnswer answer = readApiAnswer(session.request({ "GET",
                                                             apiAddress(forum, "wp/v2/users/me", "context=edit"),
                                                             {},
                                                             {},
                                                             { authorization(account) },
                                                             forum.proxy() }));
    AccountCheck check;
    if (!answer.response.answered()) {
        check.reason = "WordPress 没有回答：" + answer.response.error;
        return check;
    }
    if (answer.succeeded() && !answer.member("id").empty()) {
        check.ok = true;
        check.shownName = answer.member("name");
        return check;
    }
    if (answer.response.status == 401) {
        check.reason = accountRefusal(answer);
        // Application Passwords exist only over HTTPS (or on a site marked local): the index says so.
        const ApiAnswer index = readApiAnswer(session.get(apiAddress(forum, ""), forum.proxy()));
        if (index.json && index.json->is_object() && index.json->contains("authentication")
            && (*index.json)["authentication"].empty())
            check.reason = "这个 WordPress 不接受应用密码（网站没有用 HTTPS，或关掉了 Application Passwords）："
                + wordsOf(answer);
        return check;
    }
    if (!answer.json)
        check.reason = "回答不是 WordPress REST API 的 JSON（HTTP " + std::to_string(answer.response.status)
            + "）：请核对网址与发帖地址模板（" + apiAddress(forum, "wp/v2/users/me") + "）";
    else
        check.reason = "WordPress：" + wordsOf(answer);
    return check;
}

model::Boards WordPressTarget::categories(const model::Forum& forum, const model::Account* account,
                                          net::HttpSession& session, std::string& error)
{
    model::Boards boards;
    std::vector<std::string> headers;
    if (account)
        headers.push_back(authorization(*account));
    for (int page = 1; page <= 50; ++page) {
        const ApiAnswer answer = readApiAnswer(
            session.request({ "GET",
                              apiAddress(forum, "wp/v2/categories", "per_page=100&page=" + std::to_string(page)),
                              {},
                              {},
                              headers,
                              forum.proxy() }));
        // A page past the last is an error of its own kind.
        if (page > 1 && answer.code == "rest_post_invalid_page_number")
            break;
        if (!answer.succeeded() || !answer.json || !answer.json->is_array()) {
            error = answer.response.answered() ? "WordPress：" + wordsOf(answer) : answer.response.error;
            return {};
        }
        for (const auto& category : *answer.json) {
            if (category.contains("id") && category["id"].is_number_integer())
                boards.push_back({ std::to_string(category["id"].get<long long>()),
                                   html::decodeEntities(category.value("name", std::string())) });
        }
        if (answer.json->size() < 100)
            break;
    }
    return boards;
}

PictureUpload WordPressTarget::upload(const model::Account& account, const std::string& bytes,
                                      const std::string& fileName, const std::string& type)
{
    m_session.setCookies("");
    // The raw body: PHP's upload limits for forms are far below what a raw body may carry.
    const ApiAnswer answer = readApiAnswer(m_session.request(
        { "POST",
          apiAddress(m_forum, "wp/v2/media"),
          bytes,
          type,
          { authorization(account), "Content-Disposition: attachment; filename=\"" + fileName + "\"" },
          m_forum.proxy() }));
    PictureUpload upload;
    if (answer.succeeded() && !answer.member("id").empty() && !answer.member("source_url").empty()) {
        upload.picture = UploadedPicture { answer.member("source_url"), answer.member("id") };
        return upload;
    }
    upload.error = answer.response.answered() ? wordsOf(answer) : answer.response.error;
    upload.refusedAccount = answer.response.status == 401;
    if (upload.refusedAccount)
        upload.error = accountRefusal(answer);
    return upload;
}

Preparation WordPressTarget::prepare(const PostContent& content, model::Account& account)
{
    const auto ready = m_preparation.prepare(
        account, content.body, content.source, m_forum.uploadImages,
        [this](const model::Account& signer) { return checkAccount(m_forum, signer, m_session); },
        [&](const std::string& bytes, const std::string& name, const std::string& type) {
            return upload(account, bytes, name, type);
        });
    if (!ready.error.empty())
        return { PreparationEnd::PostPageFailed, {}, ready.error, 0 };
    nlohmann::json post = { { "title", content.title },
                            { "content", ready.html },
                            { "status", m_forum.postStatus.empty() ? "publish" : m_forum.postStatus },
                            { "slug", content.key.empty() ? postKeyOf(0, {}) : content.key } };
    if (const long long board = std::atoll(content.boardId.c_str()); board > 0)
        post["categories"] = { board };
    if (!ready.firstId.empty())
        post["featured_media"] = std::atoll(ready.firstId.c_str());
    Preparation preparation;
    preparation.submission.url = apiAddress(m_forum, "wp/v2/posts");
    preparation.submission.lines = { dump(post) };
    preparation.submission.contentType = "application/json";
    preparation.submission.proxy = m_forum.proxy();
    preparation.submission.headers = { authorization(account) };
    return preparation;
}

Judgement WordPressTarget::judge(const net::HttpResponse& response) const
{
    const ApiAnswer answer = readApiAnswer(response);
    const int status = response.status;
    if (answer.succeeded() && !answer.member("id").empty())
        return { PostVerdict::Posted, {}, 0 };
    if (status == 429)
        return { PostVerdict::TooFast, "WordPress：" + wordsOf(answer), retryAfterSeconds(response) };
    if (status == 401)
        return { PostVerdict::Refused, accountRefusal(answer), 0 };
    if (!answer.json)
        return { PostVerdict::Refused,
                 "回答不是 WordPress REST API 的 JSON（HTTP " + std::to_string(status) + "）：请核对网址与发帖地址模板",
                 0 };
    return { PostVerdict::Refused, "WordPress 拒绝：" + wordsOf(answer), 0 };
}

std::optional<bool> WordPressTarget::holdsPost(const store::PostLogEntry& earlier, const model::Account& account)
{
    m_session.setCookies("");
    const ApiAnswer answer = readApiAnswer(
        m_session.request({ "GET",
                            apiAddress(m_forum, "wp/v2/posts",
                                       "slug=" + postKeyOf(earlier.ruleId, earlier.url) + "&status=any&context=edit"),
                            {},
                            {},
                            { authorization(account) },
                            m_forum.proxy() }));
    if (!answer.succeeded() || !answer.json || !answer.json->is_array())
        return std::nullopt;
    return !answer.json->empty();
}

} // namespace gw::forum
