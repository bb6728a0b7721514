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

void TBBSGetPost::Prepare()
{
    PostProxy = Forum.proxy();
    FetchProxy = Rule.proxy();
    UseListTitle = Rule.UseUrlTitle;
}

void TBBSGetPost::waitDelay()
{
    SetStatus("延时等待");
    for (int i = 0; i < PostDelay * 10 && !Terminated(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetStatus("处理数据...");
}

bool TBBSGetPost::extract(const std::string& page, bool withForum, bool titleReplacements)
{
    FetchCookiesAtFetch = Cookies;
    if (Rule.CharSet == charset::kAutoDetect || Rule.CharSet.empty()) {
        std::string detected;
        charset::DetectCharset(page, detected, charset::CharsetOfContentType(ResponseHeaders));
        Rule.CharSet = detected;
    }
    const std::string local = charset::ToLocal(page, Rule.CharSet);
    Tokens.setValue("{SiteName}", Rule.Title);
    Tokens.setValue("{BBSName}", Forum.BBSNAME);
    Tokens.setValue("{FID}", std::to_string(Rule.TargetFID));

    bool ok = true;
    try {
        m_extractor = std::make_unique<TAdesPagePas>(local, Rule);
        m_extractor->PageURL = PageURL;
        m_extractor->Cookies = FetchCookiesAtFetch;
        m_extractor->Forum = Forum;
        m_extractor->Tokens = Tokens;
        forum::TPostInfo filled;
        m_extractor->Process(Items, PostFields, filled);
        // Quote items fill fields by name; every try's fields get the same values.
        for (std::size_t i = 0; i < filled.size() && i < PostFields.size(); ++i) {
            if (filled[i].TPVAR != PostFields[i].TPVAR)
                m_quoted[filled[i].Name] = filled[i].TPVAR;
        }
        m_body = m_extractor->Body;
        m_title = m_extractor->Title;
        if (text::isBlank(m_title) || UseListTitle)
            m_title = ListTitle;
        if (titleReplacements)
            m_title = text::ApplyReplacementList(m_title, Rule.CTitleRegReplace);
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
                  return charset::ToLocal(ResponseText, Rule.CharSet);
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
    m_title = RunScriptList(m_title, Rule.TitleScript, Tokens);
    m_body = RunScriptList(m_body, Rule.ContentScript, Tokens);
    if (withForum && !Rule.SkipSynonyms)
        m_title = ApplySynonyms(m_title);
    return ok;
}

bool TBBSGetPost::prepareFields()
{
    if (Forum.UseServerPlugin)
        m_site = std::make_unique<forum::TServerSidePluginSite>(Forum, forum::FormPost, Accounts);
    else
        m_site = std::make_unique<forum::TCustomDesSite>(Forum, forum::FormPost, Accounts);
    m_site->BoardID = std::to_string(Rule.TargetFID);
    m_site->PostFields = PostFields;
    m_site->Pool = Pool;
    m_site->Say = [this](const std::string& text) { SetStatus(text); };
    m_site->Stopped = [this] { return Terminated(); };
    if (!m_site->PrepareWithPatience(m_tries, kMaxTries)) {
        ReportNotSubmitted("发帖页", m_site->FailReason);
        return false;
    }
    Forum.BBSCharSet = m_site->Config.BBSCharSet;
    forum::TPostInfo fields = m_site->PostFields;
    for (auto& field : fields) {
        if (const auto quoted = m_quoted.find(field.Name); quoted != m_quoted.end())
            field.TPVAR = quoted->second;
    }
    m_referenced = forum::FillArticleFields(Forum, fields, m_title, m_body);
    m_site->PostFields = fields;
    Referer = m_site->PostPageURL;
    PostCookies = m_site->Account.Cookies;
    return true;
}

bool TBBSGetPost::BuildPostData(std::vector<std::string>& lines, std::string& contentType, const std::string& page)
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

bool TBBSGetPost::settleEarlierTry()
{
    if (Forum.UseServerPlugin)
        return true;
    const auto earlier = History().OpenIntent(PageURL);
    if (!earlier)
        return true;
    if (Unsettled && Unsettled->contains(earlier->ID)) {
        // Sent earlier in this run: a slow forum may still be writing it, so the board cannot tell yet.
        ReportNotSubmitted("未决", "本次运行已提交过，结果不明，不再提交");
        return false;
    }
    std::string cookies;
    for (const auto& account : Accounts) {
        if (account.UserName == earlier->UserName)
            cookies = account.Cookies;
    }
    SetStatus("核对上次提交...");
    const auto shown = forum::BoardShowsThread(Forum, earlier->BoardID, earlier->Title, cookies, earlier->FdateTemp);
    if (!shown) {
        // Posting again could post it twice, not posting could lose it: the user decides.
        ReportNotSubmitted("未决", "上次提交后没有结果，论坛上是否已有无法确定，请核对论坛");
        return false;
    }
    History().SettlePost(earlier->ID, *shown ? store::PostDone : store::PostNotSent,
                         *shown ? "论坛上已有" : "论坛上没有");
    if (!*shown)
        return true;
    recordArticle();
    SetStatus("数据已存在...");
    return false;
}

bool TBBSGetPost::preparePost(std::vector<std::string>& lines, std::string& contentType)
{
    if (!prepareFields())
        return false;
    try {
        forum::TPostInfo fields = m_site->PostFields;
        bool convert = true;
        if (Forum.UseServerPlugin) {
            XmlLines = { "<GwData>",
                         "<BaseInfo>",
                         "<KeyCode>" + cdata(text::Md5Hex(Forum.KeyCode)) + "</KeyCode>",
                         "<Ver>" + cdata(gw::kVersionFour) + "</Ver>",
                         "</BaseInfo>",
                         "<RuleData>",
                         "<isHtml>" + cdata(std::to_string(Rule.CArticalUBBCode)) + "</isHtml>",
                         "<Title>" + cdata(m_title) + "</Title>",
                         "<Content>" + cdata(m_body) + "</Content>",
                         "<TargetBoard>" + cdata(std::to_string(Rule.TargetFID)) + "</TargetBoard>",
                         "<UserName><![CDATA[]]></UserName>",
                         "</RuleData>",
                         "<QuotaList>" };
            if (m_extractor)
                XmlLines.insert(XmlLines.end(), m_extractor->XmlFragments.begin(), m_extractor->XmlFragments.end());
            XmlLines.insert(XmlLines.end(), { "</QuotaList>", "</GwData>" });
            Forum.PostOKinfo = "OK";
            // The plugin takes UTF-8; a BIG5 forum gets Traditional characters in it.
            std::string xml = text::joinLines(XmlLines);
            if (charset::CodePageOfCharset(Forum.BBSCharSet) == charset::kCodePageBig5)
                xml = charset::Big5ToGb(charset::FromLocal(xml, "BIG5"), false);
            fields = { { 0, "Form-", Forum.BBSpostURL + "?action=add", forum::FormPost, 0 },
                       { 0, "xml", xml, forum::FormPost, 0 } };
            Forum.FmPostType = 0;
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

net::PostVerdict TBBSGetPost::CheckPostResult()
{
    return forum::JudgePost(Forum, ResponseText, FinalURL, Redirected, PostMessage, m_waitSeconds);
}

bool TBBSGetPost::PrepareRetry()
{
    m_log.settle(store::PostRefused, PostMessage);
    m_site->ReleaseAccount(forum::AccountPool::Outcome::TooFast, m_waitSeconds);
    if (m_tries >= kMaxTries || Terminated())
        return false;
    return preparePost(PostLines, PostContentType);
}

forum::PostTries::Try TBBSGetPost::attempt() const
{
    const std::string account = m_site && !Forum.UseServerPlugin ? m_site->Account.UserName : std::string();
    return { Rule.ID, PageURL, m_title, Forum.ID, std::to_string(Rule.TargetFID), account };
}

bool TBBSGetPost::BeforeSubmit()
{
    m_log.unsettled = Unsettled;
    return m_log.begin(attempt(), PostMessage);
}

bool TBBSGetPost::AfterPosted()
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

void TBBSGetPost::recordArticle()
{
    auto& history = History();
    // The attachments, the history row and the claim: all or none.
    store::WithTransaction(history.database(), [&] {
        if (m_extractor) {
            const auto& attachments = m_extractor->Attachments;
            for (std::size_t i = 0; i < attachments.size(); ++i) {
                const std::string name(attachments.nameAt(i));
                history.AddAttachHistory(std::string(attachments.valueAt(i)), text::ResolveURL(Rule.CorrURL, name),
                                         Rule.CAttachSavePath, FetchCookiesAtFetch, net::HttpClient::kDefaultUserAgent,
                                         name, PageURL, Rule.ID);
            }
        }
        history.AddHistory(Rule.ID, PageURL, !Rule.CAttachUrlInclude.empty(), PreConversionBody, FinalTitle);
        if (ClaimRuleID() != 0)
            history.CompleteClaim(ClaimRuleID(), PageURL, store::TDM_history::ClaimOwner());
    });
}

void TBBSGetPost::AfterFailed()
{
    if (!CollectOnly)
        m_log.settleFailure(Verdict, PostMessage, attempt());
    if (m_site)
        m_site->ReleaseAccount(forum::PostTries::outcomeOf(Verdict), m_waitSeconds);
}

} // namespace gw::collect
