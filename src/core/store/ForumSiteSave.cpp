#include "ForumSiteSave.h"

#include "DM_DB.h"
#include "core/text/LineList.h"

#include <map>

namespace gw::store {

namespace {

// Thrown inside the transaction so that it rolls back, caught below with its message.
struct Refused
{
    std::string message;
};

} // namespace

SiteSaveResult SaveForumSite(TDM_DB& db, forum::TBBSconfig forum, const text::NameValueList& boards,
                             const std::optional<text::NameValueList>& accounts)
{
    // forum was passed by value, so the caller's object keeps its own flag.
    forum.IsAvalid = true;
    try {
        Transaction transaction(db.database());
        if (!db.EditBBSConfig(forum))
            throw Refused { "保存论坛信息时出现错误，请检查输入是否正确。" };
        if (!db.SaveForumList(forum.ID, boards))
            throw Refused { "保存论坛板块列表时出现错误，请检查输入是否正确。" };
        if (accounts) {
            // Collected before SaveUserList touches the accounts, so the cookies put back
            // afterwards are those stored at the start.
            std::map<std::string, std::string> cookies;
            forum::UserINFOs stored;
            db.GetUserInfos(forum.ID, stored);
            // try_emplace keeps the first entry if a user name occurs twice.
            for (const auto& account : stored)
                cookies.try_emplace(account.UserName, account.Cookies);
            text::NameValueList named;
            for (std::size_t i = 0; i < accounts->size(); ++i) {
                if (!text::isBlank(accounts->nameAt(i)))
                    named.append(accounts->nameAt(i), accounts->valueAt(i));
            }
            if (!db.SaveUserList(forum.ID, named))
                throw Refused { "保存用户信息时出现错误，请检查输入是否正确。" };
            for (std::size_t i = 0; i < named.size(); ++i) {
                // Names must match exactly. With A and B stored and A and C listed, A gets its
                // cookies back, C finds none, and B is not looked up.
                const auto kept = cookies.find(std::string(named.nameAt(i)));
                if (kept != cookies.end() && !kept->second.empty())
                    db.UpdateUserCookies(kept->first, kept->second, forum.ID);
            }
        }
        transaction.commit();
    } catch (const Refused& refused) {
        return { false, refused.message };
    } catch (const StoreError& error) {
        return { false, std::string("保存论坛信息时出现错误：") + error.what() };
    }
    return { true, "论坛信息保存成功。" };
}

} // namespace gw::store
