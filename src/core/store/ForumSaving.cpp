#include "ForumSaving.h"

#include "AccountStore.h"
#include "ForumStore.h"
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

ForumSetupResult saveForumSetup(Database& db, model::Forum forum, const model::Boards& boards,
                                const std::optional<text::NameValueList>& accounts)
{
    forum.isCurrent = true;
    ForumStore forums(db);
    AccountStore store(db);
    try {
        Transaction transaction(db);
        if (!forums.update(forum))
            throw Refused { "保存论坛信息时出现错误，请检查输入是否正确。" };
        if (!forums.saveBoards(forum.id, boards))
            throw Refused { "保存论坛板块列表时出现错误，请检查输入是否正确。" };
        if (accounts) {
            std::map<std::string, std::string> cookies;
            for (const auto& account : store.of(forum.id))
                cookies.try_emplace(account.userName, account.cookies);
            text::NameValueList named;
            for (std::size_t i = 0; i < accounts->size(); ++i) {
                if (!text::isBlank(accounts->nameAt(i)))
                    named.append(accounts->nameAt(i), accounts->valueAt(i));
            }
            if (!store.saveAll(forum.id, named))
                throw Refused { "保存用户信息时出现错误，请检查输入是否正确。" };
            for (std::size_t i = 0; i < named.size(); ++i) {
                const auto kept = cookies.find(std::string(named.nameAt(i)));
                if (kept != cookies.end() && !kept->second.empty())
                    store.saveCookies(forum.id, kept->first, kept->second);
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

ForumSaveResult saveForumRecord(Database& db, const model::Forum& forum, bool adding)
{
    ForumStore forums(db);
    const std::pair<const std::string*, std::pair<const char*, const char*>> required[] = {
        { &forum.name, { "BBSNAME", "请输入网站名称" } },
        { &forum.kind, { "BbsType", "请输入网站类型" } },
        { &forum.url, { "BBSUrl", "请输入网站地址" } },
        { &forum.indexPage, { "BBSindex", "请输入网站首页连接地址" } },
        { &forum.loginPage, { "BBSloginURL", "请输入网站登录连接地址" } },
        { &forum.postPage, { "BBSpostURL", "请输入网站发贴地址" } },
        { &forum.logoutPage, { "BBSlogoutURL", "请输入网站注销地址" } },
    };
    for (const auto& [value, check] : required) {
        // A REST target has no pages to log in or out at.
        const bool formOnly = value == &forum.indexPage || value == &forum.loginPage || value == &forum.logoutPage;
        if (formOnly && forum.postsThroughApi())
            continue;
        if (text::isBlank(*value))
            return { false, check.second, check.first };
        // The duplicate tests follow the blank test of their own field, as the editor asks them.
        if (adding && value == &forum.name && forums.idOf(forum.name))
            return { false, "网站名称有重复，请重新输入", "BBSNAME" };
        if (adding && value == &forum.kind && forums.kindTaken(forum.kind))
            return { false, "网站类型有重复，请重新输入", "BbsType" };
    }
    if (adding) {
        if (!forums.add(forum))
            return { false, "网站添加出现错误，请检查输入的内容" };
        return { true, "新网站添加成功", {}, forums.idOf(forum.name).value_or(0) };
    }
    if (!forums.update(forum))
        return { false, "网站修改出现错误，请检查输入的内容" };
    return { true, "网站修改成功", {}, forum.id };
}

} // namespace gw::store
