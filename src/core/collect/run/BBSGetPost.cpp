#include "BBSGetPost.h"

#include "core/charset/Charset.h"
#include "core/collect/scripts/ScriptEngineCtrler.h"
#include "core/forum/MarkerTest.h"
#include "core/forum/PostAssembly.h"
#include "core/forum/PostCheck.h"
#include "core/store/DM_history.h"
#include "core/store/Home.h"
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

void ArticleJob::Prepare()
{
    PostProxy = Forum.proxy();
    FetchProxy = Rule.proxy();
    UseListTitle = Rule.titleFromList;
}

void ArticleJob::waitDelay()
{
    SetStatus("延时等待");
    for (int i = 0; i < postDelay * 10 && !Terminated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetStatus("处理数据...");
}

bool ArticleJob::extract(const std::string& page, bool withForum, bool titleReplacements)
{
    FetchCookiesAtFetch = cookies;
    if (Rule.charset == charset::kAutoDetect || Rule.charset.empty()) {
        std::string detected;
        charset::DetectCharset(page, detected, charset::CharsetOfContentType(ResponseHeaders));
        Rule.charset = detected;
    }
    const std::string local = charset::ToLocal(page, Rule.charset);
    Tokens.setValue("{SiteName}", Rule.title);
    Tokens.setValue("{BBSName}", Forum.name);
    Tokens.setValue("{FID}", std::to_string(Rule.boardId));

    bool ok = true;
    try {
        m_extractor = std::make_unique<ArticleExtractor>(local, Rule);
        m_extractor->PageURL = PageURL;
        m_extractor->cookies = FetchCookiesAtFetch;
        m_extractor->Forum = Forum;
        m_extractor->Tokens = Tokens;
        model::FormFields filled;
        m_extractor->Process(Items, PostFields, filled);
        // Quote items fill fields by name; every try's fields get the same values.
        for (std::size_t i = 0; i < filled.size() && i < PostFields.size(); ++i) {
            if (filled[i].value != PostFields[i].value)
                m_quoted[filled[i].name] = filled[i].value;
        }
        m_body = m_extractor->Body;
        m_title = m_extractor->title;
        if (text::isBlank(m_title) || UseListTitle)
            m_title = ListTitle;
        if (titleReplacements)
            m_title = text::ApplyReplacementList(m_title, Rule.titleReplacements);
        PreConversionBody = m_extractor->PreConversionBody;
        const auto further
            = m_extractor->FollowPages(Items, [this](const std::string& next) -> std::optional<std::string> {
                  if (Terminated())
                      return std::nullopt;
                  m_client->Body.clear();
                  ActiveProxy = FetchProxy;
                  ApplySettings();
                  SetStatus("提取分页...");
                  HttpGet(next);
                  SetStatus("分析数据...");
                  return charset::ToLocal(ResponseText, Rule.charset);
              });
        PagesFollowed = further.addresses;
        m_body += further.body;
        PreConversionBody += further.preConversionBody;
    } catch (...) {
        SetStatus("分析错误");
        ok = false;
    }
    if (m_extractor && !m_extractor->ItemFailure.empty()) {
        ReportNotSubmitted("处理", m_extractor->ItemFailure);
        m_itemFailed = true;
        return false;
    }
    if (m_extractor) {
        Tokens = m_extractor->Tokens;
        AttachmentsFound = m_extractor->Attachments;
    }
    m_title = RunScriptList(m_title, Rule.titleScripts, Tokens);
    m_body = RunScriptList(m_body, Rule.bodyScripts, Tokens);
    if (withForum && !Rule.skipSynonyms)
        m_title = ApplySynonyms(m_title);
    return ok;
}

bool ArticleJob::prepareFields()
{
    if (Forum.usesPlugin)
        m_site = std::make_unique<forum::PluginTarget>(Forum, model::FormPost, Accounts);
    else
        m_site = std::make_unique<forum::FormTarget>(Forum, model::FormPost, Accounts);
    m_site->boardId = std::to_string(Rule.boardId);
    m_site->PostFields = PostFields;
    m_site->Pool = Pool;
    m_site->Say = [this](const std::string& text) { SetStatus(text); };
    m_site->Stopped = [this] { return Terminated(); };
    if (!m_site->PrepareWithPatience(m_tries, kMaxTries)) {
        ReportNotSubmitted("发帖页", m_site->FailReason);
        return false;
    }
    Forum.charset = m_site->Config.charset;
    model::FormFields fields = m_site->PostFields;
    for (auto& field : fields) {
        if (const auto quoted = m_quoted.find(field.name); quoted != m_quoted.end())
            field.value = quoted->second;
    }
    m_referenced = forum::FillArticleFields(Forum, fields, m_title, m_body);
    m_site->PostFields = fields;
    Referer = m_site->PostPageURL;
    PostCookies = m_site->Account.cookies;
    return true;
}

bool ArticleJob::BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page)
{
    const bool extracted = extract(page, true, true);
    if (m_itemFailed)
        return false;
    FinalTitle = m_title;
    FinalBody = m_body;
    if (text::isBlank(m_title) || text::isBlank(PreConversionBody)) {
        SetStatus("内容为空");
        return false;
    }
    if (!extracted || !settleEarlierTry())
        return false;
    waitDelay();
    return preparePost(lines, contentType);
}

bool ArticleJob::settleEarlierTry()
{
    if (Forum.usesPlugin)
        return true;
    const auto earlier = History().OpenIntent(PageURL);
    if (!earlier)
        return true;
    if (Unsettled && Unsettled->contains(earlier->id)) {
        // Sent earlier in this run: a slow forum may still be writing it, so the board cannot tell yet.
        ReportNotSubmitted("未决", "本次运行已提交过，结果不明，不再提交");
        return false;
    }
    std::string cookies;
    for (const auto& account : Accounts) {
        if (account.userName == earlier->userName)
            cookies = account.cookies;
    }
    SetStatus("核对上次提交...");
    const auto shown = forum::BoardShowsThread(Forum, earlier->boardId, earlier->title, cookies, earlier->date);
    if (!shown) {
        // Posting again could post it twice, not posting could lose it: the user decides.
        ReportNotSubmitted("未决", "上次提交后没有结果，论坛上是否已有无法确定，请核对论坛");
        return false;
    }
    History().SettlePost(earlier->id, *shown ? store::PostDone : store::PostNotSent,
                         *shown ? "论坛上已有" : "论坛上没有");
    if (!*shown)
        return true;
    recordArticle();
    SetStatus("数据已存在...");
    return false;
}

bool ArticleJob::preparePost(std::vector<std::string>& lines, std::string& contentType)
{
    if (!prepareFields())
        return false;
    try {
        model::FormFields fields = m_site->PostFields;
        bool convert = true;
        if (Forum.usesPlugin) {
            XmlLines = { "<GwData>",
                         "<BaseInfo>",
                         "<KeyCode>" + cdata(text::Md5Hex(Forum.keyCode)) + "</KeyCode>",
                         "<Ver>" + cdata(gw::kVersionFour) + "</Ver>",
                         "</BaseInfo>",
                         "<RuleData>",
                         "<isHtml>" + cdata(std::to_string(Rule.bodyFormat)) + "</isHtml>",
                         "<Title>" + cdata(m_title) + "</Title>",
                         "<Content>" + cdata(m_body) + "</Content>",
                         "<TargetBoard>" + cdata(std::to_string(Rule.boardId)) + "</TargetBoard>",
                         "<UserName><![CDATA[]]></UserName>",
                         "</RuleData>",
                         "<QuotaList>" };
            if (m_extractor)
                XmlLines.insert(XmlLines.end(), m_extractor->XmlFragments.begin(), m_extractor->XmlFragments.end());
            XmlLines.insert(XmlLines.end(), { "</QuotaList>", "</GwData>" });
            Forum.postMarkers = "OK";
            // The plugin takes UTF-8; a BIG5 forum gets Traditional characters in it.
            std::string xml = text::joinLines(XmlLines);
            if (charset::CodePageOfCharset(Forum.charset) == charset::kCodePageBig5)
                xml = charset::Big5ToGb(charset::FromLocal(xml, "BIG5"), false);
            fields = { { 0, "Form-", Forum.postPage + "?action=add", model::FormPost, 0 },
                       { 0, "xml", xml, model::FormPost, 0 } };
            Forum.postEncoding = 0;
            convert = false;
            if (DebugLog)
                std::ofstream(store::Home::path() / "Debugxml.xml", std::ios::binary) << text::joinLines(XmlLines);
        }
        try {
            const forum::AssembledPost post = forum::AssemblePost(Forum, fields, m_site->PostPageURL, convert);
            lines = post.lines;
            contentType = post.contentType;
            PostURL = post.postUrl;
            PostLines = lines;
            PostedNote = net::ReplacedCharactersNote(post.replaced + m_referenced);
        } catch (const std::exception& error) {
            SetStatus("元素匹配错误");
            if (!CollectOnly)
                m_log.settleFailure(net::PostVerdict::NotSent, std::string("元素匹配错误：") + error.what(), attempt());
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

net::PostVerdict ArticleJob::CheckPostResult()
{
    return forum::JudgePost(Forum, ResponseText, FinalURL, Redirected, PostMessage, m_waitSeconds);
}

bool ArticleJob::PrepareRetry()
{
    m_log.settle(store::PostRefused, PostMessage);
    m_site->ReleaseAccount(forum::AccountPool::Outcome::TooFast, m_waitSeconds);
    if (m_tries >= kMaxTries || Terminated())
        return false;
    return preparePost(PostLines, PostContentType);
}

forum::PostTries::Try ArticleJob::attempt() const
{
    const std::string account = m_site && !Forum.usesPlugin ? m_site->Account.userName : std::string();
    return { Rule.id, PageURL, m_title, Forum.id, std::to_string(Rule.boardId), account };
}

bool ArticleJob::BeforeSubmit()
{
    m_log.unsettled = Unsettled;
    return m_log.begin(attempt(), PostMessage);
}

bool ArticleJob::AfterPosted()
{
    if (m_site)
        m_site->ReleaseAccount(forum::AccountPool::Outcome::Posted);
    try {
        m_log.settleDone();
        recordArticle();
        return true;
    } catch (const store::StoreError& e) {
        PostMessage = e.what();
        return false;
    }
}

void ArticleJob::recordArticle()
{
    auto& history = History();
    // The attachments, the history row and the claim: all or none.
    store::WithTransaction(history.database(), [&] {
        if (m_extractor) {
            const auto& attachments = m_extractor->Attachments;
            for (std::size_t i = 0; i < attachments.size(); ++i) {
                const std::string name(attachments.nameAt(i));
                history.AddAttachHistory(std::string(attachments.valueAt(i)), text::ResolveURL(Rule.publishUrl, name),
                                         Rule.attachmentFolder, FetchCookiesAtFetch, net::HttpClient::kDefaultUserAgent,
                                         name, PageURL, Rule.id);
            }
        }
        history.AddHistory(Rule.id, PageURL, !Rule.attachmentLinkContains.empty(), PreConversionBody, FinalTitle);
        if (ClaimRuleID() != 0)
            history.CompleteClaim(ClaimRuleID(), PageURL, store::TDM_history::ClaimOwner());
    });
}

void ArticleJob::AfterFailed()
{
    if (!CollectOnly)
        m_log.settleFailure(Verdict, PostMessage, attempt());
    if (m_site)
        m_site->ReleaseAccount(forum::PostTries::outcomeOf(Verdict), m_waitSeconds);
}

} // namespace gw::collect
