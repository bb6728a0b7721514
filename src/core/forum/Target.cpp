#include "Target.h"

#include "DiscourseTarget.h"
#include "FormReader.h"
#include "ForumAnswer.h"
#include "PostAssembly.h"
#include "PostCheck.h"
#include "WebForms.h"
#include "WordPressTarget.h"
#include "core/charset/Charset.h"
#include "core/html/HtmlEntities.h"
#include "core/store/AccountStore.h"
#include "core/store/Database.h"
#include "core/store/PostLog.h"
#include "core/text/Digest.h"
#include "core/text/Guid.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"
#include "core/text/Version.h"

#include <fstream>

namespace gw::forum {

namespace {

// The forum's markers on its answer, its lines ended alike; a client error is a refusal before
// any text is read.
Judgement judgeByMarkers(const model::Forum& forum, const net::HttpResponse& answer)
{
    Judgement judgement;
    if (answer.status > 400)
        return judgement;
    judgement.verdict = judgePost(forum, text::joinLines(text::splitLines(answer.body)), answer.url, answer.redirected,
                                  judgement.message, judgement.waitSeconds);
    return judgement;
}

} // namespace

std::unique_ptr<Target> makeTarget(const model::Forum& forum, const model::FormFields& postFields,
                                   std::shared_ptr<AccountPool> pool, store::Database& db,
                                   std::function<void(const std::string& text)> say, std::filesystem::path debugXml)
{
    switch (forum.kindOfTarget()) {
    case model::TargetKind::WordPress:
        return std::make_unique<WordPressTarget>(forum);
    case model::TargetKind::Discourse:
        return std::make_unique<DiscourseTarget>(forum);
    case model::TargetKind::Form:
        break;
    }
    if (forum.usesPlugin)
        return std::make_unique<PluginTarget>(forum, std::move(debugXml));
    return std::make_unique<FormTarget>(forum, postFields, std::move(pool), db, std::move(say));
}

std::string postPageAddress(const model::Forum& forum, const std::string& boardId, const std::string& topicId)
{
    std::string page = text::plainReplace(forum.postPage, "{fid}", boardId);
    page = text::plainReplace(page, "{tid}", topicId);
    return text::resolveUrl(forum.baseUrl(), page);
}

FormTarget::FormTarget(model::Forum forum, model::FormFields postFields, std::shared_ptr<AccountPool> pool,
                       store::Database& db, Say say)
    : m_forum(std::move(forum))
    , m_postFields(std::move(postFields))
    , m_pool(std::move(pool))
    , m_db(db)
    , m_say(std::move(say))
{
}

std::optional<std::string> FormTarget::fetchPostPage(const std::string& url, model::Account& account,
                                                     Preparation& failure)
{
    const FetchedPage fetched = fetchPage(url, account.cookies, m_forum.proxy(), true);
    if (!fetched.ok) {
        failure = { PreparationEnd::PostPageFailed, {}, "发帖页无法打开：" + fetched.error, 0 };
        return std::nullopt;
    }
    account.cookies = fetched.cookies;
    if (m_forum.charset == charset::kAutoDetect || m_forum.charset.empty()) {
        std::string detected;
        charset::detectCharset(fetched.page, detected, charset::charsetOfContentType(fetched.headers));
        m_forum.charset = detected;
    }
    return charset::toLocal(fetched.page, m_forum.charset);
}

std::optional<model::FormFields> FormTarget::fillPostForm(const std::string& boardId, model::Account& account,
                                                          std::string& postPageUrl, Preparation& failure)
{
    postPageUrl = postPageAddress(m_forum, boardId);
    auto page = fetchPostPage(postPageUrl, account, failure);
    if (!page)
        return std::nullopt;
    model::FormFields fields = m_postFields;
    PostFormState state = fillFieldsFromPage(*page, fields);
    if (state == PostFormState::Missing && saysTooFast(m_forum, *page)) {
        const std::string message = forumMessage(*page);
        failure = { PreparationEnd::TooFast, {}, message, waitSecondsIn(message) };
        return std::nullopt;
    }
    // A refusal shown to the member (the page links the logout) is the board's own: a board
    // closed to members, not cookies that expired. Logging in again would not change it.
    if (state == PostFormState::Missing && showsMember(m_forum, *page) != true) {
        // Cookies that have expired show a refusal instead of the form: one fresh login may help.
        if (const auto cookies = m_pool ? m_pool->relogin(m_db, account.userName, m_say) : std::nullopt) {
            account.cookies = *cookies;
            page = fetchPostPage(postPageUrl, account, failure);
            if (!page)
                return std::nullopt;
            fields = m_postFields;
            state = fillFieldsFromPage(*page, fields);
        } else if (showsMember(m_forum, *page) == false) {
            // The forum took the account for a guest: its stored cookies log nobody in.
            store::AccountStore(m_db).saveCookies(m_forum.id, account.userName, "");
        }
    }
    if (state == PostFormState::Missing || state == PostFormState::Unloadable) {
        const std::string message = forumMessage(*page);
        failure = { PreparationEnd::PostPageFailed,
                    {},
                    state == PostFormState::Unloadable ? "发帖页无法解析"
                                                       : "发帖页没有发帖表单" + (message.empty() ? "" : "：" + message),
                    0 };
        return std::nullopt;
    }
    applyCustomItems(store::AccountStore(m_db).valuesOf(account.id), fields);
    for (auto& field : fields) {
        if (field.varType != model::VarToken)
            continue;
        if (field.value == "{fid}")
            field.value = boardId;
        else if (field.value == "{username}")
            field.value = account.userName;
        else if (field.value == "{password}")
            field.value = account.password;
        else if (field.value == "{tid}")
            field.value.clear();
    }
    return fields;
}

Preparation FormTarget::prepare(const PostContent& content, model::Account& account)
{
    Preparation preparation;
    std::string postPageUrl;
    auto fields = fillPostForm(content.boardId, account, postPageUrl, preparation);
    if (!fields)
        return preparation;
    for (auto& field : *fields) {
        if (const auto quoted = content.quotedFields.find(field.name); quoted != content.quotedFields.end())
            field.value = quoted->second;
    }
    const std::size_t referenced = fillArticleFields(m_forum, *fields, content.title, content.body);
    try {
        const AssembledPost post = assemblePost(m_forum, *fields, postPageUrl);
        preparation.submission = { post.postUrl,    post.lines,      post.contentType,          postPageUrl,
                                   account.cookies, m_forum.proxy(), post.replaced + referenced };
    } catch (const std::exception& error) {
        preparation = { PreparationEnd::AssemblyFailed, {}, error.what(), 0 };
    }
    return preparation;
}

Judgement FormTarget::judge(const net::HttpResponse& answer) const
{
    return judgeByMarkers(m_forum, answer);
}

std::optional<bool> FormTarget::holdsPost(const store::PostLogEntry& earlier, const model::Account& account)
{
    return boardShowsThread(m_forum, earlier.boardId, earlier.title, account.cookies, earlier.date);
}

PluginTarget::PluginTarget(model::Forum forum, std::filesystem::path debugXml)
    : m_forum(std::move(forum))
    , m_debugXml(std::move(debugXml))
{
    m_forum.postMarkers = "OK";
}

Preparation PluginTarget::prepare(const PostContent& content, model::Account&)
{
    std::vector<std::string> xmlLines
        = { "<GwData>",
            "<BaseInfo>",
            "<KeyCode>" + html::cdataSection(text::md5Hex(m_forum.keyCode)) + "</KeyCode>",
            "<Ver>" + html::cdataSection(gw::kVersionFour) + "</Ver>",
            "</BaseInfo>",
            "<RuleData>",
            "<isHtml>" + html::cdataSection(std::to_string(content.bodyFormat)) + "</isHtml>",
            "<Title>" + html::cdataSection(content.title) + "</Title>",
            "<Content>" + html::cdataSection(content.body) + "</Content>",
            "<TargetBoard>" + html::cdataSection(content.boardId) + "</TargetBoard>",
            "<UserName><![CDATA[]]></UserName>",
            "</RuleData>",
            "<QuotaList>" };
    xmlLines.insert(xmlLines.end(), content.xmlFragments.begin(), content.xmlFragments.end());
    xmlLines.insert(xmlLines.end(), { "</QuotaList>", "</GwData>" });
    // The plugin takes UTF-8; a BIG5 forum gets Traditional characters in it. The way through
    // BIG5 and back is meant: what BIG5 lacks arrives as "?", as the forum would store it,
    // instead of failing the plugin's own conversion.
    std::string xml = text::joinLines(xmlLines);
    if (!m_debugXml.empty())
        std::ofstream(m_debugXml, std::ios::binary) << xml;
    if (charset::codePageOfCharset(m_forum.charset) == charset::kCodePageBig5)
        xml = charset::big5ToGb(charset::fromLocal(xml, "BIG5"), false);
    model::Forum plain = m_forum;
    plain.postEncoding = 0;
    const model::FormFields fields = { { 0, "Form-", m_forum.postPage + "?action=add", model::FormPost, 0 },
                                       { 0, "xml", xml, model::FormPost, 0 } };
    Preparation preparation;
    try {
        const AssembledPost post = assemblePost(plain, fields, postPageAddress(m_forum, content.boardId), false);
        preparation.submission = { post.postUrl, post.lines, post.contentType, {}, {}, m_forum.proxy(), post.replaced };
    } catch (const std::exception& error) {
        preparation = { PreparationEnd::AssemblyFailed, {}, error.what(), 0 };
    }
    return preparation;
}

Judgement PluginTarget::judge(const net::HttpResponse& answer) const
{
    return judgeByMarkers(m_forum, answer);
}

std::string createKeyCode()
{
    return text::newGuidHex().substr(0, 30);
}

} // namespace gw::forum
