#include "BaseADesSite.h"

#include "FormReader.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/store/DM_DB.h"
#include "core/text/Guid.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <random>

namespace gw::forum {

namespace {

std::mt19937_64& generator()
{
    thread_local std::mt19937_64 random{std::random_device{}()};
    return random;
}

} // namespace

TBaseADesSite::TBaseADesSite(const TBBSconfig& config, int category, const UserINFOs& accounts)
    : Config(config), Accounts(accounts), Category(category)
{
}

TBaseADesSite::~TBaseADesSite() = default;

store::TDM_DB& TBaseADesSite::db()
{
    if (!m_db)
        m_db = std::make_unique<store::TDM_DB>();
    return *m_db;
}

void TCustomDesSite::PostPageAddress(std::string& address)
{
    std::string page = text::PlainReplace(Config.BBSpostURL, "{fid}", BoardID);
    page = text::PlainReplace(page, "{tid}", TopicID);
    address = text::ResolveURL(Config.BBSUrl + "/", page);
}

bool TCustomDesSite::PreparePostFields()
{
    try {
        if (Accounts.empty())
            return false;
        std::uniform_int_distribution<std::size_t> pick(0, Accounts.size() - 1);
        Account = Accounts[pick(generator())];

        PostPageAddress(PostPageURL);
        const FetchedPage fetched = FetchPage(PostPageURL, Account.Cookies, Config.proxy(), true);
        if (!fetched.ok)
            return false;
        Account.Cookies = fetched.cookies;
        if (Config.BBSCharSet == charset::kAutoDetect || Config.BBSCharSet.empty()) {
            std::string detected;
            charset::DetectCharset(fetched.page, detected, charset::CharsetOfContentType(fetched.headers));
            Config.BBSCharSet = detected;
        }
        PageText = charset::ToLocal(fetched.page, Config.BBSCharSet);

        FillFieldsFromPage(PageText, PostFields);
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
    } catch (...) {
        return false;
    }
}

std::string CreateKeyCode()
{
    return text::NewGuidHex().substr(0, 30);
}

} // namespace gw::forum
