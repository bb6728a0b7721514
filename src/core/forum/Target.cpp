#include "Target.h"

#include "FormReader.h"
#include "ForumAnswer.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/store/AccountStore.h"
#include "core/text/Guid.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

Target::Target(const model::Forum& config, int category, const model::Accounts& accounts)
    : config(config)
    , accounts(accounts)
    , category(category)
{
}

Target::~Target()
{
    releaseAccount(AccountPool::Outcome::Other);
}

store::Database& Target::db()
{
    if (!m_db)
        m_db = std::make_unique<store::Database>();
    return *m_db;
}

bool Target::leaseAccount()
{
    if (!pool)
        pool = std::make_shared<AccountPool>(config, accounts);
    const auto leased = pool->acquire(db(), stopped, say, failReason);
    if (!leased)
        return false;
    account = *leased;
    m_leased = true;
    return true;
}

void Target::releaseAccount(AccountPool::Outcome outcome, int waitSeconds)
{
    if (!m_leased)
        return;
    m_leased = false;
    pool->release(account.userName, outcome, waitSeconds);
}

bool Target::prepareWithPatience(int& tries, int maxTries)
{
    if (!m_configured)
        m_configured = postFields;
    for (;;) {
        ++tries;
        postFields = *m_configured;
        if (preparePostFields())
            return true;
        if (!tooFast || tries >= maxTries || (stopped && stopped()))
            return false;
        if (say)
            say("发帖过快，稍后重试：" + failReason);
        releaseAccount(AccountPool::Outcome::TooFast, waitSeconds);
    }
}

void FormTarget::postPageAddress(std::string& address)
{
    std::string page = text::plainReplace(config.postPage, "{fid}", boardId);
    page = text::plainReplace(page, "{tid}", topicId);
    address = text::resolveUrl(config.baseUrl(), page);
}

bool FormTarget::fetchPostPage()
{
    const FetchedPage fetched = fetchPage(postPageUrl, account.cookies, config.proxy(), true);
    if (!fetched.ok) {
        failReason = "发帖页无法打开：" + fetched.error;
        return false;
    }
    account.cookies = fetched.cookies;
    if (config.charset == charset::kAutoDetect || config.charset.empty()) {
        std::string detected;
        charset::detectCharset(fetched.page, detected, charset::charsetOfContentType(fetched.headers));
        config.charset = detected;
    }
    pageText = charset::toLocal(fetched.page, config.charset);
    return true;
}

bool FormTarget::preparePostFields()
{
    failReason.clear();
    tooFast = false;
    waitSeconds = 0;
    if (!leaseAccount())
        return false;
    postPageAddress(postPageUrl);
    const model::FormFields configured = postFields;
    if (!fetchPostPage())
        return false;
    PostFormState state = fillFieldsFromPage(pageText, postFields);
    if (state == PostFormState::Missing && saysTooFast(config, pageText)) {
        tooFast = true;
        failReason = forumMessage(pageText);
        waitSeconds = waitSecondsIn(failReason);
        return false;
    }
    // A refusal shown to the member (the page links the logout) is the board's own: a board
    // closed to members, not cookies that expired. Logging in again would not change it.
    if (state == PostFormState::Missing && showsMember(config, pageText) != true) {
        // Cookies that have expired show a refusal instead of the form: one fresh login may help.
        if (const auto cookies = pool->relogin(db(), account.userName, say)) {
            account.cookies = *cookies;
            postFields = configured;
            if (!fetchPostPage())
                return false;
            state = fillFieldsFromPage(pageText, postFields);
        } else if (showsMember(config, pageText) == false) {
            // The forum took the account for a guest: its stored cookies log nobody in.
            store::AccountStore(db()).saveCookies(config.id, account.userName, "");
        }
    }
    if (state == PostFormState::Missing || state == PostFormState::Unloadable) {
        const std::string message = forumMessage(pageText);
        failReason = state == PostFormState::Unloadable
            ? "发帖页无法解析"
            : "发帖页没有发帖表单" + (message.empty() ? "" : "：" + message);
        return false;
    }
    customItems = store::AccountStore(db()).valuesOf(account.id);
    applyCustomItems(customItems, postFields);
    for (auto& field : postFields) {
        if (field.varType != model::VarToken)
            continue;
        if (field.value == "{fid}")
            field.value = boardId;
        else if (field.value == "{tid}")
            field.value = topicId;
        else if (field.value == "{username}")
            field.value = account.userName;
        else if (field.value == "{password}")
            field.value = account.password;
    }
    return true;
}

std::string createKeyCode()
{
    return text::newGuidHex().substr(0, 30);
}

} // namespace gw::forum
