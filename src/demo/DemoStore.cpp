#include "DemoStore.h"

#include "core/store/DM_DB.h"

#include <tuple>

namespace gw::demo {

int StoreDemoForum(store::TDM_DB& db, const std::string& forumUrl)
{
    forum::TBBSconfig config { .BBSNAME = "演示论坛",
                               .BBSUrl = forumUrl,
                               .BBSloginURL = "login.php",
                               .BBSpostURL = "post.php?fid={fid}",
                               .BBSCharSet = "自动识别",
                               .BbsType = "demo",
                               .IsAvalid = true,
                               .FmPostType = 1,
                               .LoginOKinfo = "登录成功",
                               .PostOKinfo = "发帖成功" };
    forum::TBBSconfig stored;
    if (const int id = db.GetSiteInfo(config.BBSNAME, stored); id != 0) {
        config.ID = id;
        db.EditBBSConfig(config);
    } else {
        db.AddBBs(config);
    }
    const int id = store::toId(db.GetBBsID(config.BBSNAME));
    text::NameValueList boards;
    boards.append("7", "新闻");
    boards.append("8", "图片");
    db.SaveForumList(id, boards);
    text::NameValueList accounts;
    accounts.append("alice", "pw-alice");
    accounts.append("bob", "pw-bob");
    db.SaveUserList(id, accounts);
    db.DeleteABbsElements(id);
    const std::tuple<const char*, const char*, int, int> fields[]
        = { { "Form-loginform", "", 1, 0 },     { "formhash", "", 1, 0 },          { "username", "{username}", 2, 0 },
            { "password", "{password}", 2, 0 }, { "Form-postform", "", 1, 2 },     { "verify", "{parsdefault}", 1, 2 },
            { "subject", "{ttitle}", 2, 2 },    { "message", "{tcontent}", 2, 2 }, { "source", "", 0, 2 } };
    for (const auto& [name, value, kind, form] : fields)
        db.UpdateBBsElement(id, name, kind, form, value);
    return id;
}

} // namespace gw::demo
