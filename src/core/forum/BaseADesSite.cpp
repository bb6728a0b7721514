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

Target::Target(const model::Forum& config, int category, const model::Accounts& accounts)
    : Config(config)
    , Accounts(accounts)
    , Category(category)
{
}

Target::~Target()
{
    ReleaseAccount(AccountPool::Outcome::Other);
}

store::TDM_DB& Target::db()
{
    if (!m_db)
        m_db = std::make_unique<store::TDM_DB>();
    return *m_db;
}

bool Target::leaseAccount()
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

void Target::ReleaseAccount(AccountPool::Outcome outcome, int waitSeconds)
{
    if (!m_leased)
        return;
    m_leased = false;
    Pool->Release(Account.userName, outcome, waitSeconds);
}

bool Target::PrepareWithPatience(int& tries, int maxTries)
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

void FormTarget::PostPageAddress(std::string& address)
{
    std::string page = text::PlainReplace(Config.postPage, "{fid}", boardId);
    page = text::PlainReplace(page, "{tid}", TopicID);
    address = text::ResolveURL(Config.baseUrl(), page);
}

bool FormTarget::fetchPostPage()
{
    const FetchedPage fetched = FetchPage(PostPageURL, Account.cookies, Config.proxy(), true);
    if (!fetched.ok) {
        FailReason = "发帖页无法打开：" + fetched.error;
        return false;
    }
    Account.cookies = fetched.cookies;
    if (Config.charset == charset::kAutoDetect || Config.charset.empty()) {
        std::string detected;
        charset::DetectCharset(fetched.page, detected, charset::CharsetOfContentType(fetched.headers));
        Config.charset = detected;
    }
    PageText = charset::ToLocal(fetched.page, Config.charset);
    return true;
}

bool FormTarget::PreparePostFields()
{
    FailReason.clear();
    TooFast = false;
    WaitSeconds = 0;
    if (!leaseAccount())
        return false;
    PostPageAddress(PostPageURL);
    const model::FormFields configured = PostFields;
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
        if (const auto cookies = Pool->Relogin(db(), Account.userName, Say)) {
            Account.cookies = *cookies;
            PostFields = configured;
            if (!fetchPostPage())
                return false;
            state = FillFieldsFromPage(PageText, PostFields);
        } else if (ShowsMember(Config, PageText) == false) {
            // The forum took the account for a guest: its stored cookies log nobody in.
            db().UpdateUserCookies(Account.userName, "", Config.id);
        }
    }
    if (state == PostFormState::Missing || state == PostFormState::Unloadable) {
        const std::string message = ForumMessage(PageText);
        FailReason = state == PostFormState::Unloadable
            ? "发帖页无法解析"
            : "发帖页没有发帖表单" + (message.empty() ? "" : "：" + message);
        return false;
    }
    CustomItems = db().GetUserElementInfoByarray(Account.id);
    ApplyCustomItems(CustomItems, PostFields);
    for (auto& field : PostFields) {
        if (field.varType != model::VarToken)
            continue;
        if (field.value == "{fid}")
            field.value = boardId;
        else if (field.value == "{tid}")
            field.value = TopicID;
        else if (field.value == "{username}")
            field.value = Account.userName;
        else if (field.value == "{password}")
            field.value = Account.password;
    }
    return true;
}

std::string CreateKeyCode()
{
    return text::NewGuidHex().substr(0, 30);
}

} // namespace gw::forum
