#include "ArticleJob.h"

#include "core/charset/Charset.h"
#include "core/collect/scripts/Extension.h"
#include "core/forum/MarkerTest.h"
#include "core/forum/PostAssembly.h"
#include "core/forum/PostCheck.h"
#include "core/store/AttachmentQueue.h"
#include "core/store/Claims.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/StoreError.h"
#include "core/text/Digest.h"
#include "core/text/LineList.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"
#include "core/text/Version.h"

#include <fstream>
#include <thread>

namespace gw::collect {

namespace {

// A text inside CDATA that holds "]]>" is split across two sections so the document stays whole.
std::string cdata(const std::string& text)
{
    std::string out;
    std::size_t pos = 0;
    for (auto hit = text.find("]]>"); hit != std::string::npos; hit = text.find("]]>", pos)) {
        out.append(text, pos, hit - pos);
        out += "]]]]><![CDATA[>";
        pos = hit + 3;
    }
    out.append(text, pos);
    return "<![CDATA[" + out + "]]>";
}

} // namespace

namespace {

// Tries of one article when the forum says it came too fast.
constexpr int kMaxTries = 5;

} // namespace

void ArticleJob::prepare()
{
    postProxy = forum.proxy();
    fetchProxy = rule.proxy();
    useListTitle = rule.titleFromList;
}

void ArticleJob::waitDelay()
{
    setStatus("延时等待");
    for (int i = 0; i < postDelay * 10 && !terminated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    setStatus("处理数据...");
}

bool ArticleJob::extract(const std::string& page, bool withForum, bool titleReplacements)
{
    fetchCookiesAtFetch = cookies;
    if (rule.charset == charset::kAutoDetect || rule.charset.empty()) {
        std::string detected;
        charset::detectCharset(page, detected, charset::charsetOfContentType(responseHeaders));
        rule.charset = detected;
    }
    const std::string local = charset::toLocal(page, rule.charset);
    tokens.setValue("{SiteName}", rule.title);
    tokens.setValue("{BBSName}", forum.name);
    tokens.setValue("{FID}", std::to_string(rule.boardId));

    bool ok = true;
    try {
        m_extractor = std::make_unique<ArticleExtractor>(local, rule);
        m_extractor->pageUrl = pageUrl;
        m_extractor->cookies = fetchCookiesAtFetch;
        m_extractor->forum = forum;
        m_extractor->tokens = tokens;
        model::FormFields filled;
        m_extractor->process(items, postFields, filled);
        // Quote items fill fields by name; every try's fields get the same values.
        for (std::size_t i = 0; i < filled.size() && i < postFields.size(); ++i) {
            if (filled[i].value != postFields[i].value)
                m_quoted[filled[i].name] = filled[i].value;
        }
        m_body = m_extractor->body;
        m_title = m_extractor->title;
        if (text::isBlank(m_title) || useListTitle)
            m_title = listTitle;
        if (titleReplacements)
            m_title = text::applyReplacementList(m_title, rule.titleReplacements);
        preConversionBody = m_extractor->preConversionBody;
        const auto further
            = m_extractor->followPages(items, [this](const std::string& next) -> std::optional<std::string> {
                  if (terminated())
                      return std::nullopt;
                  m_client->body.clear();
                  activeProxy = fetchProxy;
                  applySettings();
                  setStatus("提取分页...");
                  httpGet(next);
                  setStatus("分析数据...");
                  return charset::toLocal(responseText, rule.charset);
              });
        pagesFollowed = further.addresses;
        m_body += further.body;
        preConversionBody += further.preConversionBody;
    } catch (...) {
        setStatus("分析错误");
        ok = false;
    }
    if (m_extractor && !m_extractor->itemFailure.empty()) {
        reportNotSubmitted("处理", m_extractor->itemFailure);
        m_itemFailed = true;
        return false;
    }
    if (m_extractor) {
        tokens = m_extractor->tokens;
        attachmentsFound = m_extractor->attachments;
    }
    m_title = runScriptList(m_title, rule.titleScripts, tokens);
    m_body = runScriptList(m_body, rule.bodyScripts, tokens);
    if (withForum && !rule.skipSynonyms)
        m_title = applySynonyms(m_title);
    return ok;
}

bool ArticleJob::prepareFields()
{
    if (forum.usesPlugin)
        m_target = std::make_unique<forum::PluginTarget>(forum, model::FormPost, accounts);
    else
        m_target = std::make_unique<forum::FormTarget>(forum, model::FormPost, accounts);
    m_target->boardId = std::to_string(rule.boardId);
    m_target->postFields = postFields;
    m_target->pool = pool;
    m_target->say = [this](const std::string& text) { setStatus(text); };
    m_target->stopped = [this] { return terminated(); };
    if (!m_target->prepareWithPatience(m_tries, kMaxTries)) {
        reportNotSubmitted("发帖页", m_target->failReason);
        return false;
    }
    forum.charset = m_target->config.charset;
    model::FormFields fields = m_target->postFields;
    for (auto& field : fields) {
        if (const auto quoted = m_quoted.find(field.name); quoted != m_quoted.end())
            field.value = quoted->second;
    }
    m_referenced = forum::fillArticleFields(forum, fields, m_title, m_body);
    m_target->postFields = fields;
    referer = m_target->postPageUrl;
    postCookies = m_target->account.cookies;
    return true;
}

bool ArticleJob::buildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page)
{
    const bool extracted = extract(page, true, true);
    if (m_itemFailed)
        return false;
    finalTitle = m_title;
    finalBody = m_body;
    if (text::isBlank(m_title) || text::isBlank(preConversionBody)) {
        setStatus("内容为空");
        return false;
    }
    if (!extracted || !settleEarlierTry())
        return false;
    waitDelay();
    return preparePost(lines, contentType);
}

bool ArticleJob::settleEarlierTry()
{
    if (forum.usesPlugin)
        return true;
    const auto earlier = store::PostLog(database()).openIntent(pageUrl);
    if (!earlier)
        return true;
    if (unsettled && unsettled->contains(earlier->id)) {
        // Sent earlier in this run: a slow forum may still be writing it, so the board cannot tell yet.
        reportNotSubmitted("未决", "本次运行已提交过，结果不明，不再提交");
        return false;
    }
    std::string cookies;
    for (const auto& account : accounts) {
        if (account.userName == earlier->userName)
            cookies = account.cookies;
    }
    setStatus("核对上次提交...");
    const auto shown = forum::boardShowsThread(forum, earlier->boardId, earlier->title, cookies, earlier->date);
    if (!shown) {
        // Posting again could post it twice, not posting could lose it: the user decides.
        reportNotSubmitted("未决", "上次提交后没有结果，论坛上是否已有无法确定，请核对论坛");
        return false;
    }
    store::PostLog(database())
        .settle(earlier->id, *shown ? store::PostState::Done : store::PostState::NotSent,
                *shown ? "论坛上已有" : "论坛上没有");
    if (!*shown)
        return true;
    recordArticle();
    setStatus("数据已存在...");
    return false;
}

bool ArticleJob::preparePost(std::vector<std::string>& lines, std::string& contentType)
{
    if (!prepareFields())
        return false;
    try {
        model::FormFields fields = m_target->postFields;
        bool convert = true;
        if (forum.usesPlugin) {
            xmlLines = { "<GwData>",
                         "<BaseInfo>",
                         "<KeyCode>" + cdata(text::md5Hex(forum.keyCode)) + "</KeyCode>",
                         "<Ver>" + cdata(gw::kVersionFour) + "</Ver>",
                         "</BaseInfo>",
                         "<RuleData>",
                         "<isHtml>" + cdata(std::to_string(rule.bodyFormat)) + "</isHtml>",
                         "<Title>" + cdata(m_title) + "</Title>",
                         "<Content>" + cdata(m_body) + "</Content>",
                         "<TargetBoard>" + cdata(std::to_string(rule.boardId)) + "</TargetBoard>",
                         "<UserName><![CDATA[]]></UserName>",
                         "</RuleData>",
                         "<QuotaList>" };
            if (m_extractor)
                xmlLines.insert(xmlLines.end(), m_extractor->xmlFragments.begin(), m_extractor->xmlFragments.end());
            xmlLines.insert(xmlLines.end(), { "</QuotaList>", "</GwData>" });
            forum.postMarkers = "OK";
            // The plugin takes UTF-8; a BIG5 forum gets Traditional characters in it. The way through
            // BIG5 and back is meant: what BIG5 lacks arrives as "?", as the forum would store it,
            // instead of failing the plugin's own conversion.
            std::string xml = text::joinLines(xmlLines);
            if (charset::codePageOfCharset(forum.charset) == charset::kCodePageBig5)
                xml = charset::big5ToGb(charset::fromLocal(xml, "BIG5"), false);
            fields = { { 0, "Form-", forum.postPage + "?action=add", model::FormPost, 0 },
                       { 0, "xml", xml, model::FormPost, 0 } };
            forum.postEncoding = 0;
            convert = false;
            if (debugLog)
                std::ofstream(store::Home::path() / "Debugxml.xml", std::ios::binary) << text::joinLines(xmlLines);
        }
        try {
            const forum::AssembledPost post = forum::assemblePost(forum, fields, m_target->postPageUrl, convert);
            lines = post.lines;
            contentType = post.contentType;
            postUrl = post.postUrl;
            postLines = lines;
            m_postedNote = net::replacedCharactersNote(post.replaced + m_referenced);
        } catch (const std::exception& error) {
            setStatus("元素匹配错误");
            if (!collectOnly)
                m_log.settleFailure(net::PostVerdict::NotSent, std::string("元素匹配错误：") + error.what(), attempt());
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

net::PostVerdict ArticleJob::checkPostResult()
{
    return forum::judgePost(forum, responseText, finalUrl, redirected, postMessage, m_waitSeconds);
}

bool ArticleJob::prepareRetry()
{
    m_log.settle(store::PostState::Refused, postMessage);
    m_target->releaseAccount(forum::AccountPool::Outcome::TooFast, m_waitSeconds);
    if (m_tries >= kMaxTries || terminated())
        return false;
    return preparePost(postLines, postContentType);
}

forum::PostTries::Try ArticleJob::attempt() const
{
    const std::string account = m_target && !forum.usesPlugin ? m_target->account.userName : std::string();
    return { rule.id, pageUrl, m_title, forum.id, std::to_string(rule.boardId), account };
}

bool ArticleJob::beforeSubmit()
{
    m_log.unsettled = unsettled;
    return m_log.begin(attempt(), postMessage);
}

bool ArticleJob::afterPosted()
{
    if (m_target)
        m_target->releaseAccount(forum::AccountPool::Outcome::Posted);
    try {
        m_log.settleDone();
        recordArticle();
        return true;
    } catch (const store::StoreError& e) {
        postMessage = e.what();
        return false;
    }
}

void ArticleJob::recordArticle()
{
    auto& db = database();
    // The attachments, the history row and the claim: all or none.
    store::withTransaction(db, [&] {
        if (m_extractor) {
            store::AttachmentQueue queue(db);
            const auto& attachments = m_extractor->attachments;
            for (std::size_t i = 0; i < attachments.size(); ++i) {
                const std::string name(attachments.nameAt(i));
                queue.add(std::string(attachments.valueAt(i)), text::resolveUrl(rule.publishUrl, name),
                          rule.attachmentFolder, fetchCookiesAtFetch, net::HttpClient::kDefaultUserAgent, name, pageUrl,
                          rule.id);
            }
        }
        store::History(db).add(rule.id, pageUrl, !rule.attachmentLinkContains.empty(), preConversionBody, finalTitle);
        if (claimRuleId() != 0)
            store::Claims(db).complete(claimRuleId(), pageUrl, store::Claims::owner());
    });
}

void ArticleJob::afterFailed()
{
    if (!collectOnly)
        m_log.settleFailure(m_verdict, postMessage, attempt());
    if (m_target)
        m_target->releaseAccount(forum::PostTries::outcomeOf(m_verdict), m_waitSeconds);
}

} // namespace gw::collect
