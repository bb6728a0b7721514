#include "BaseADesSite.h"

#include "FormReader.h"
#include "ForumAnswer.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/store/DM_DB.h"
#include "core/text/Guid.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

TBaseADesSite::TBaseADesSite(const TBBSconfig& config, int category, const UserINFOs& accounts)
    : Config(config)
    , Accounts(accounts)
    , Category(category)
{
}

TBaseADesSite::~TBaseADesSite()
{
    ReleaseAccount(AccountPool::Outcome::Other);
}

store::TDM_DB& TBaseADesSite::db()
{
    if (!m_db)
        m_db = std::make_unique<store::TDM_DB>();
    return *m_db;
}

bool TBaseADesSite::leaseAccount()
{
    if (!Pool)
        Pool = std::make_shared<AccountPool>(Config, Accounts);
    const auto account = Pool->Acquire(db(), Stopped, Say, FailReason);
    if (!account)
        return false;
    Account = *account;
    m_leased = true;
    return true;
}

void TBaseADesSite::ReleaseAccount(AccountPool::Outcome outcome, int waitSeconds)
{
    if (!m_leased)
        return;
    m_leased = false;
    Pool->Release(Account.UserName, outcome, waitSeconds);
}

bool TBaseADesSite::PrepareWithPatience(int& tries, int maxTries)
{
    if (!m_configured)
        m_configured = PostFields;
    for (;;) {
        ++tries;
        PostFields = *m_configured;
        if (PreparePostFields())
            return true;
        if (!TooFast || tries >= maxTries || (Stopped && Stopped()))
            return false;
        if (Say)
            Say("发帖过快，稍后重试：" + FailReason);
        ReleaseAccount(AccountPool::Outcome::TooFast, WaitSeconds);
    }
}

void TCustomDesSite::PostPageAddress(std::string& address)
{
    std::string page = text::PlainReplace(Config.BBSpostURL, "{fid}", BoardID);
    page = text::PlainReplace(page, "{tid}", TopicID);
    address = text::ResolveURL(Config.baseUrl(), page);
}

bool TCustomDesSite::fetchPostPage()
{
    const FetchedPage fetched = FetchPage(PostPageURL, Account.Cookies, Config.proxy(), true);
    if (!fetched.ok) {
        FailReason = "发帖页无法打开：" + fetched.error;
        return false;
    }
    Account.Cookies = fetched.cookies;
    if (Config.BBSCharSet == charset::kAutoDetect || Config.BBSCharSet.empty()) {
        std::string detected;
        charset::DetectCharset(fetched.page, detected, charset::CharsetOfContentType(fetched.headers));
        Config.BBSCharSet = detected;
    }
    PageText = charset::ToLocal(fetched.page, Config.BBSCharSet);
    return true;
}

bool TCustomDesSite::PreparePostFields()
{
    FailReason.clear();
    TooFast = false;
    WaitSeconds = 0;
    if (!leaseAccount())
        return false;
    PostPageAddress(PostPageURL);
    const TPostInfo configured = PostFields;
    if (!fetchPostPage())
        return false;
    PostFormState state = FillFieldsFromPage(PageText, PostFields);
    if (state == PostFormState::Missing && SaysTooFast(Config, PageText)) {
        TooFast = true;
        FailReason = ForumMessage(PageText);
        WaitSeconds = WaitSecondsIn(FailReason);
        return false;
    }
    // A refusal shown to the member (the page links the logout) is the board's own: a board
    // closed to members, not cookies that expired. Logging in again would not change it.
    if (state == PostFormState::Missing && ShowsMember(Config, PageText) != true) {
        // Cookies that have expired show a refusal instead of the form: one fresh login may help.
        if (const auto cookies = Pool->Relogin(db(), Account.UserName, Say)) {
            Account.Cookies = *cookies;
            PostFields = configured;
            if (!fetchPostPage())
                return false;
            state = FillFieldsFromPage(PageText, PostFields);
        } else if (ShowsMember(Config, PageText) == false) {
            // The forum took the account for a guest: its stored cookies log nobody in.
            db().UpdateUserCookies(Account.UserName, "", Config.ID);
        }
    }
    if (state == PostFormState::Missing || state == PostFormState::Unloadable) {
        const std::string message = ForumMessage(PageText);
        FailReason = state == PostFormState::Unloadable
            ? "发帖页无法解析"
            : "发帖页没有发帖表单" + (message.empty() ? "" : "：" + message);
        return false;
    }
    CustomItems = db().GetUserElementInfoByarray(Account.ID);
    ApplyCustomItems(CustomItems, PostFields);
    for (auto& field : PostFields) {
        if (field.VARType != VarToken)
            continue;
        if (field.TPVAR == "{fid}")
            field.TPVAR = BoardID;
        else if (field.TPVAR == "{tid}")
            field.TPVAR = TopicID;
        else if (field.TPVAR == "{username}")
            field.TPVAR = Account.UserName;
        else if (field.TPVAR == "{password}")
            field.TPVAR = Account.PassWd;
    }
    return true;
}

std::string CreateKeyCode()
{
    return text::NewGuidHex().substr(0, 30);
}

} // namespace gw::forum
