#include "DiscourseTarget.h"

#include "RequestLimits.h"
#include "core/html/HtmlToMarkdown.h"
#include "core/net/MultipartBody.h"
#include "core/store/PostLog.h"
#include "core/text/UrlResolver.h"

#include <nlohmann/json.hpp>

namespace gw::forum {

namespace {

std::string wordsOf(const ApiAnswer& answer)
{
    if (!answer.message.empty())
        return answer.message;
    if (!answer.code.empty())
        return answer.code;
    return "HTTP " + std::to_string(answer.response.status);
}

// How long a rate limit asks to wait: its own extras, else the Retry-After header.
int waitSecondsOf(const ApiAnswer& answer)
{
    if (answer.json && answer.json->is_object()) {
        const auto extras = answer.json->find("extras");
        if (extras != answer.json->end() && extras->is_object()) {
            const auto wait = extras->find("wait_seconds");
            if (wait != extras->end() && wait->is_number())
                return std::max(1, static_cast<int>(wait->get<double>() + 0.999));
        }
    }
    return retryAfterSeconds(answer.response);
}

void addCategories(const nlohmann::json& list, model::Boards& boards)
{
    if (!list.is_array())
        return;
    for (const auto& category : list) {
        if (!category.is_object() || !category.contains("id") || !category["id"].is_number_integer())
            continue;
        boards.push_back({ std::to_string(category["id"].get<long long>()), category.value("name", std::string()) });
        if (const auto sub = category.find("subcategory_list"); sub != category.end())
            addCategories(*sub, boards);
    }
}

} // namespace

std::vector<std::string> discourseHeaders(const model::Account& account)
{
    return { "Api-Key: " + account.password, "Api-Username: " + account.userName };
}

DiscourseTarget::DiscourseTarget(model::Forum forum)
    : m_forum(std::move(forum))
    , m_session(requestLimits())
{
}

AccountCheck DiscourseTarget::checkAccount(const model::Forum& forum, const model::Account& account,
                                           net::HttpSession& session)
{
    session.setCookies("");
    const ApiAnswer answer = readApiAnswer(session.request(
        { "GET", apiAddress(forum, "session/current.json"), {}, {}, discourseHeaders(account), forum.proxy() }));
    AccountCheck check;
    if (!answer.response.answered()) {
        check.reason = "Discourse 没有回答：" + answer.response.error;
        return check;
    }
    if (answer.succeeded() && answer.json && answer.json->contains("current_user")) {
        const auto& user = (*answer.json)["current_user"];
        check.ok = true;
        check.shownName = user.is_object() ? user.value("username", account.userName) : account.userName;
        return check;
    }
    check.reason = answer.json
        ? "Discourse 不接受这个帐号（HTTP " + std::to_string(answer.response.status) + "）：" + wordsOf(answer)
            + "。请核对 Api-Username 与 API 密钥"
        : "回答不是 Discourse API 的 JSON（HTTP " + std::to_string(answer.response.status) + "）：请核对网址";
    return check;
}

model::Boards DiscourseTarget::categories(const model::Forum& forum, const model::Account* account,
                                          net::HttpSession& session, std::string& error)
{
    const ApiAnswer answer
        = readApiAnswer(session.request({ "GET",
                                          apiAddress(forum, "categories.json", "include_subcategories=true"),
                                          {},
                                          {},
                                          account ? discourseHeaders(*account) : std::vector<std::string>(),
                                          forum.proxy() }));
    const nlohmann::json* list = nullptr;
    if (answer.succeeded() && answer.json && answer.json->is_object()) {
        const auto found = answer.json->find("category_list");
        if (found != answer.json->end() && found->is_object() && found->contains("categories"))
            list = &(*found)["categories"];
    }
    if (!list) {
        error = answer.response.answered() ? "Discourse：" + wordsOf(answer) : answer.response.error;
        return {};
    }
    model::Boards boards;
    addCategories(*list, boards);
    return boards;
}

PictureUpload DiscourseTarget::upload(const model::Account& account, const std::string& bytes,
                                      const std::string& fileName, const std::string& type)
{
    net::MultipartBody body;
    body.addFormField("type", "composer");
    body.addFormField("synchronous", "true");
    body.addFile("file", fileName, bytes, type);
    body.finishBody();
    m_session.setCookies("");
    const ApiAnswer answer
        = readApiAnswer(m_session.request({ "POST", apiAddress(m_forum, "uploads.json"), body.data(),
                                            body.requestContentType(), discourseHeaders(account), m_forum.proxy() }));
    PictureUpload upload;
    if (answer.succeeded() && !answer.member("url").empty()) {
        upload.picture
            = UploadedPicture { text::resolveUrl(m_forum.baseUrl(), answer.member("url")), answer.member("id") };
        return upload;
    }
    upload.error = answer.response.answered() ? wordsOf(answer) : answer.response.error;
    upload.refusedAccount = answer.response.status == 403 && answer.code == "invalid_access";
    return upload;
}

Preparation DiscourseTarget::prepare(const PostContent& content, model::Account& account)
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
                            { "raw", html::htmlToMarkdown(ready.html) },
                            { "external_id", content.key.empty() ? postKeyOf(0, {}) : content.key } };
    if (const long long category = std::atoll(content.boardId.c_str()); category > 0)
        post["category"] = category;
    Preparation preparation;
    preparation.submission.url = apiAddress(m_forum, "posts.json");
    preparation.submission.lines = { post.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) };
    preparation.submission.contentType = "application/json";
    preparation.submission.proxy = m_forum.proxy();
    preparation.submission.headers = discourseHeaders(account);
    return preparation;
}

Judgement DiscourseTarget::judge(const net::HttpResponse& response) const
{
    const ApiAnswer answer = readApiAnswer(response);
    if (answer.succeeded() && !answer.member("id").empty())
        return { PostVerdict::Posted, {}, 0 };
    if (response.status == 429)
        return { PostVerdict::TooFast, "Discourse：" + wordsOf(answer), waitSecondsOf(answer) };
    if (!answer.json)
        return { PostVerdict::Refused,
                 "回答不是 Discourse API 的 JSON（HTTP " + std::to_string(response.status) + "）：请核对网址", 0 };
    return { PostVerdict::Refused, "Discourse 拒绝：" + wordsOf(answer), 0 };
}

std::optional<bool> DiscourseTarget::holdsPost(const store::PostLogEntry& earlier, const model::Account& account)
{
    m_session.setCookies("");
    const net::HttpResponse answer
        = m_session.request({ "GET",
                              apiAddress(m_forum, "t/external_id/" + postKeyOf(earlier.ruleId, earlier.url) + ".json"),
                              {},
                              {},
                              discourseHeaders(account),
                              m_forum.proxy() });
    if (!answer.answered())
        return std::nullopt;
    // The topic answers at its own address: the first answer is a redirect to it.
    if ((answer.status >= 200 && answer.status < 400))
        return true;
    if (answer.status == 404)
        return false;
    return std::nullopt;
}

} // namespace gw::forum
