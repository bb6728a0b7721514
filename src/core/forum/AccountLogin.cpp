#include "AccountLogin.h"

#include "ApiTarget.h"
#include "FormReader.h"
#include "ForumAnswer.h"
#include "LoginForm.h"
#include "Target.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/html/HtmlEntities.h"
#include "core/net/Redirects.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/text/LineList.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

namespace {

constexpr int kMaxContinuations = 5;

std::string resolvedCharset(const model::Forum& forum, const std::string& page, const std::string& headers)
{
    std::string name = forum.charset;
    if (name == charset::kAutoDetect || name.empty()) {
        name.clear();
        charset::detectCharset(page, name, charset::charsetOfContentType(headers));
    }
    return name;
}

// Where a login answer sends the browser next: a meta refresh, or the forum's continuation link.
std::string continuationOf(const model::Forum& forum, const std::string& page, const std::string& url)
{
    std::string next;
    const auto take = [&](const text::RegexMatch& m) {
        next = std::string(m.groupCount() > 1 ? m.group(1) : m.group(0));
        return false;
    };
    try {
        text::Regex::cached(
            R"((?i)<meta[^>]+http-equiv\s*=\s*["']?refresh[^>]+content\s*=\s*["']?\s*\d*\s*;\s*url\s*=\s*([^"'>\s]+))")
            ->forEachMatch(page, take);
        if (next.empty() && !text::isBlank(forum.loginNextPattern))
            text::Regex::cached(forum.loginNextPattern)->forEachMatch(page, take);
    } catch (const text::RegexError&) {
        return {};
    }
    if (next.empty())
        return {};
    return text::resolveUrl(url, html::decodeEntities(next));
}

// The cookies may only be trusted when they open the post form: a guest gets a refusal page.
std::string postPageRefusal(store::Database& db, const model::Forum& forum, const std::string& cookies)
{
    store::ForumStore forums(db);
    const auto boards = forums.boards(forum.id);
    if (boards.empty() || text::isBlank(forum.postPage) || forum.usesPlugin)
        return {};
    const std::string address = postPageAddress(forum, boards.front().id);
    const FetchedPage fetched = fetchPage(address, cookies, forum.proxy(), true);
    if (!fetched.ok)
        return "发帖页无法打开：" + fetched.error;
    std::string name = forum.charset;
    if (name == charset::kAutoDetect || name.empty())
        charset::detectCharset(fetched.page, name, charset::charsetOfContentType(fetched.headers));
    const std::string page = charset::toLocal(fetched.page, name);
    model::FormFields fields = forums.postFields(forum.id);
    const PostFormState state = fillFieldsFromPage(page, fields);
    // Only a member is told to wait before posting again.
    if ((state != PostFormState::Missing && state != PostFormState::Unloadable) || saysTooFast(forum, page))
        return {};
    const std::string message = forumMessage(page);
    return "发帖页没有发帖表单" + (message.empty() ? std::string() : "：" + message);
}

} // namespace

std::string loginPageAddress(const model::Forum& forum)
{
    return text::resolveUrl(forum.baseUrl(), forum.loginPage);
}

LoginAttempt loginOnClient(store::Database& db, const model::Forum& forum, const std::string& name,
                           net::HttpClient& client)
{
    const std::string loginPage = loginPageAddress(forum);
    const std::string& actionBase = loginPage;
    clearRequest(client);
    std::string page;
    const bool pageCame = getWithClient(client, loginPage, true, page);
    std::string reason = pageError(client, pageCame);
    std::string answer;
    std::string jar;
    bool ok = false;
    if (reason.empty()) {
        const std::string charsetName = resolvedCharset(forum, page, text::joinLines(client.responseHeaders));
        const std::string local = charset::toLocal(page, charsetName);

        text::NameValueList fields;
        const std::string action = createUserLogonInf(db, name, forum.id, parsHtmElementToArray(local, "0"), fields);
        const std::string actionUrl = text::resolveUrl(actionBase, action);

        clearRequest(client); // the login page's cookies stay in the jar and go with the login
        client.contentType = "application/x-www-form-urlencoded";
        // Names and passwords go in the forum's own charset, or a Chinese name never matches.
        text::NameValueList converted;
        for (std::size_t i = 0; i < fields.size(); ++i)
            converted.append(fields.nameAt(i), charset::fromLocal(fields.valueAt(i), charsetName));
        postFormFields(actionUrl, client, converted);
        const bool answered = client.ending == net::HttpEnding::Answered;

        // A login may take more than one request: redirects, a refresh, a continuation link.
        net::FollowedAnswer followed = net::followRedirects(client, actionUrl);
        std::vector<std::string> visited { actionUrl };
        for (int step = 0; step < kMaxContinuations; ++step) {
            const std::string next = continuationOf(forum, client.responseBody, followed.url);
            if (next.empty() || std::find(visited.begin(), visited.end(), next) != visited.end())
                break;
            visited.push_back(next);
            if (!net::getOnSameSite(client, followed.url, next))
                break;
            const net::FollowedAnswer more = net::followRedirects(client, next);
            followed.url = more.url;
            followed.redirected = true;
        }
        answer = charset::toLocal(client.responseBody, charsetName);
        jar = client.cookies.text();
        // No answer at all is a failed login, not the empty answer of a redirect.
        ok = answered && answerMatches(forum.loginMarkers, { followed.url, answer, followed.redirected }, true);
        if (!answered)
            reason = client.error;
        else if (!ok)
            reason = forumMessage(answer);
        if (reason.empty())
            reason = bareAnswerText(answer);
        if (ok) {
            reason = postPageRefusal(db, forum, jar);
            ok = reason.empty();
        }
    }
    return { ok, answer, jar, reason };
}

LoginSummary loginAccounts(store::Database& db, const model::Forum& forum, const std::vector<std::string>& accounts,
                           LoginVariant variant, const LoginObserver& observer)
{
    LoginSummary summary;
    const auto say = [&](const std::string& text) {
        if (observer.progress)
            observer.progress(text);
    };
    if (variant == LoginVariant::Collector && forum.usesPlugin) {
        summary.refused = true;
        summary.text = "使用服务器端脚本插件时不需要登录的！";
        return summary;
    }
    if (forum.postsThroughApi()) {
        // Nothing to log in: the target is asked whether it takes each account's key.
        for (const auto& name : accounts) {
            say("正在核对帐号：" + name + "。。。");
            const auto account = store::AccountStore(db).find(forum.id, name);
            AccountCheck check;
            if (account)
                check = checkApiAccount(forum, *account);
            else
                check.reason = "没有这个帐号";
            ++(check.ok ? summary.succeeded : summary.failed);
            if (observer.result)
                observer.result(
                    name, check.ok,
                    "用户：" + name
                        + (check.ok ? " 核对成功！" + (check.shownName.empty() ? "" : "（" + check.shownName + "）")
                                    : " 核对失败！" + check.reason));
        }
        summary.text
            = "帐号核对完毕：成功 " + std::to_string(summary.succeeded) + "，失败 " + std::to_string(summary.failed);
        return summary;
    }
    std::string failures; // "用户：… 登录失败！…" a line each
    net::HttpClient client;
    client.timeout = std::chrono::milliseconds(90000);
    client.proxy = forum.proxy();
    for (const auto& name : accounts) {
        say("正在获取用户：" + name + "的Cookies信息。。。");
        client.cookies = {};
        const LoginAttempt attempt = loginOnClient(db, forum, name, client);
        const bool ok = attempt.ok;
        const std::string& answer = attempt.answer;
        const std::string& jar = attempt.jar;
        const std::string& reason = attempt.reason;
        if (observer.detail) {
            observer.detail("用户：" + name + " 的登录返回信息：", answer);
            observer.detail("用户：" + name + " 的Cookies信息：", jar);
        }
        if (ok) {
            store::AccountStore(db).saveCookies(forum.id, name, jar);
            ++summary.succeeded;
        } else {
            ++summary.failed;
        }
        std::string text = "用户：" + name + (ok ? " 登录成功！" : " 登录失败！");
        if (!ok)
            text += reason.empty() ? std::string("论坛没有说明原因") : reason;
        if (!ok)
            failures += text + "\r\n";
        if (observer.result)
            observer.result(name, ok, text);
    }
    if (text::isBlank(forum.loginMarkers)) {
        say("您使用的插件中未发现登录成功验证字符，所以这里的登录成功标志不能作为成功依据。");
        summary.text = "\r\n插件中未设置成功验证字符。";
    } else {
        // A failure leads with the accounts that failed and why, not a success sentence.
        summary.text
            = (summary.failed == 0 ? std::string("用户登录信息已经获取并保存完毕，如无其他问题请直接退出。\r\n")
                                   : failures)
            + "本次登录过程结果：\r\n登录成功数：" + std::to_string(summary.succeeded) + "\r\n登录失败数："
            + std::to_string(summary.failed);
    }
    return summary;
}

} // namespace gw::forum
