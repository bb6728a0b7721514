#include "AccountLogin.h"

#include "FormReader.h"
#include "MarkerTest.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/store/DM_DB.h"
#include "core/text/LineList.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

namespace {

std::string resolvedCharset(const TBBSconfig& forum, const std::string& page, const std::string& headers)
{
    std::string name = forum.BBSCharSet;
    if (name == charset::kAutoDetect || name.empty()) {
        name.clear();
        charset::DetectCharset(page, name, charset::CharsetOfContentType(headers));
    }
    return name;
}

} // namespace

LoginSummary LoginAccounts(store::TDM_DB& db, const TBBSconfig& forum, const std::vector<std::string>& accounts,
    LoginVariant variant, const LoginObserver& observer)
{
    LoginSummary summary;
    const auto say = [&](const std::string& text) {
        if (observer.progress)
            observer.progress(text);
    };
    if (variant == LoginVariant::Collector && forum.UseServerPlugin) {
        summary.refused = true;
        summary.text = "使用服务器端脚本插件时不需要登录的！";
        return summary;
    }
    const bool editor = variant == LoginVariant::Editor;
    const std::string loginPage
        = editor ? forum.BBSUrl + forum.BBSloginURL : text::ResolveURL(forum.BBSUrl + "/", forum.BBSloginURL);
    const std::string actionBase = editor ? forum.BBSUrl + forum.BBSloginURL : forum.BBSUrl + "/" + forum.BBSloginURL;

    net::HttpClient client;
    client.Timeout = std::chrono::milliseconds(90000);
    client.Proxy = forum.proxy();
    for (const auto& name : accounts) {
        say("正在获取用户：" + name + "的Cookies信息。。。");
        ClearRequest(client);
        client.Cookies = {};
        std::string page;
        GetWithClient(client, loginPage, true, page);
        const std::string charsetName = resolvedCharset(forum, page, text::joinLines(client.ResponseHeaders));
        const std::string local = charset::ToLocal(page, charsetName);

        text::NameValueList fields;
        const std::string action
            = db.CreateUserLogonInf(name, std::to_string(forum.ID), ParsHtmElementToArray(local, "0"), fields);
        const std::string actionUrl = text::ResolveURL(actionBase, action);

        ClearRequest(client); // the login page's cookies stay in the jar and go with the login
        client.ContentType = "application/x-www-form-urlencoded";
        if (editor) {
            text::NameValueList converted;
            for (std::size_t i = 0; i < fields.size(); ++i)
                converted.append(fields.nameAt(i), charset::FromLocal(fields.valueAt(i), charsetName));
            fields = converted;
        }
        PostFormFields(actionUrl, client, fields);
        const bool answered = client.ResultCode != 500;
        const std::string answer = charset::ToLocal(client.ResponseBody, charsetName);
        const std::string jar = client.Cookies.text();
        if (observer.detail) {
            observer.detail("用户：" + name + " 的登录返回信息：", answer);
            observer.detail("用户：" + name + " 的Cookies信息：", jar);
        }
        // No answer at all is a failed login, not the empty answer of a redirect.
        const bool ok = answered && MarkerTest(forum.LoginOKinfo, answer);
        if (ok) {
            db.UpdateUserCookies(name, jar, forum.ID);
            ++summary.succeeded;
        } else {
            ++summary.failed;
        }
        if (observer.result)
            observer.result(name, ok, "用户：" + name + (ok ? " 登录成功！" : " 登录失败！"));
    }
    if (text::isBlank(forum.LoginOKinfo)) {
        say("您使用的插件中未发现登录成功验证字符，所以这里的登录成功标志不能作为成功依据。");
        summary.text = "\r\n插件中未设置成功验证字符。";
    } else {
        summary.text = "用户登录信息已经获取并保存完毕，如无其他问题请直接退出。\r\n本次登录过程结果：\r\n登录成功数："
            + std::to_string(summary.succeeded) + "\r\n登录失败数：" + std::to_string(summary.failed);
    }
    return summary;
}

} // namespace gw::forum
