/*
 * Fills the database with a demo forum and a demo collecting rule that points at it. Both
 * functions look their record up by its fixed name first and reuse its id, so a repeated run
 * refreshes the record instead of adding a second one. The forum comes first, because the rule
 * needs its id. In each, the main record is saved before the child records that refer to its id.
 */
#include "DemoStore.h"

#include "DemoSites.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/text/ReplacementList.h"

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
    // A non-zero id means the forum is stored already. The fresh config takes over that id and
    // overwrites the record; what was read into stored is not used.
    if (const int id = db.GetSiteInfo(config.BBSNAME, stored); id != 0) {
        config.ID = id;
        db.EditBBSConfig(config);
    } else {
        db.AddBBs(config);
    }
    // Looked up again by name, so that the id is known after an insert as well as after an edit.
    const int id = store::toId(db.GetBBsID(config.BBSNAME));
    text::NameValueList boards;
    // Board 7 is also the TargetFID of the demo rule, so the two must change together.
    boards.append("7", "新闻");
    boards.append("8", "图片");
    db.SaveForumList(id, boards);
    text::NameValueList accounts;
    accounts.append("alice", "pw-alice");
    accounts.append("bob", "pw-bob");
    db.SaveUserList(id, accounts);
    // Old form fields go first, so that a field dropped from the table below does not linger from
    // an earlier run.
    db.DeleteABbsElements(id);
    // Each row is name, value, kind, form, while UpdateBBsElement takes the value last. The last
    // number separates the two forms: 0 on the rows of the login form, 2 on those of the post
    // form.
    const std::tuple<const char*, const char*, int, int> fields[]
        = { { "Form-loginform", "", 1, 0 },     { "formhash", "", 1, 0 },          { "username", "{username}", 2, 0 },
            { "password", "{password}", 2, 0 }, { "Form-postform", "", 1, 2 },     { "verify", "{parsdefault}", 1, 2 },
            { "subject", "{ttitle}", 2, 2 },    { "message", "{tcontent}", 2, 2 }, { "source", "", 0, 2 } };
    for (const auto& [name, value, kind, form] : fields)
        db.UpdateBBsElement(id, name, kind, form, value);
    return id;
}

// A rule that exercises list paging, article paging, every kind of processing item, regex
// replacements, clear-tag options, UBB, synonyms and attachments.
int StoreDemoRule(store::TDM_DB& db, int forumId, const std::string& siteUrl)
{
    // Only the id of the earlier rule is kept. Clearing the rest puts every field not set below
    // back to its default, so a refresh does not carry old values along.
    text::TSiteInfo rule = db.GetTSiteInfo("演示规则", false);
    const int id = rule.ID;
    rule = {};
    rule.ID = id;
    rule.Title = "演示规则";
    rule.SURL = siteUrl + "/news/list.html";
    rule.TargetForum = forumId;
    rule.TargetFID = 7;
    // In a category, so that the collector's rule tree shows it.
    db.AddaType(kDemoCategory); // no-op when it exists
    // The category has to exist before its id can be asked for, hence the call above.
    rule.SiteTypeID = store::toId(db.GetSiteTypeID(kDemoCategory));
    rule.CharSet = "自动识别";
    // The group in brackets carries the digit over: "文章3" becomes "稿件3", and in the content "第2页"
    // becomes "第2部分".
    rule.CTitleRegReplace = text::setReplacement("", "文章(\\d)", "稿件$1");
    rule.CContentRegReplace = text::setReplacement("", "第(.)页", "第$1部分");
    rule.FK = true;
    // Saved in two steps: this call yields the id under which the details and the processing items
    // are then stored.
    rule.ID = db.SaveBaseInfo(rule);
    // The markers come from DemoSource itself, so the rule keeps matching when the demo pages
    // change theirs.
    rule.ListStartStr = DemoSource::kListStart;
    rule.ListEndtStr = DemoSource::kListEnd;
    rule.URLinclude = "/";
    rule.URLexclude = "/ad/";
    rule.ListPageType = 1;
    rule.ListNextPageStartCode = "<a href='";
    rule.ListNextPageEndCode = "'>下一页";
    rule.CTitleStart = "<h1>";
    rule.CTitleEnd = "</h1>";
    rule.CTextStart = DemoSource::kBodyStart;
    rule.CTextEnd = DemoSource::kBodyEnd;
    rule.CPageType = 1;
    rule.CTextNextPageStartCode = "<a class=next href='";
    rule.CTextNextPageEndCode = "'>下一页";
    rule.CAttachUrlInclude = "<a href=\"{AttachURI}\">";
    rule.CLocalAttachTypes = "[attIMG]";
    rule.CAttachMimeType = "jpg\r\nrar";
    rule.CAttachSavePath = (store::Home::path() / "attachments").string();
    rule.CorrURL = "http://img.example.org/up/";
    rule.ClearTagOptions = "[frDIV]";
    db.SavedetailInfo(rule);
    // The items are added anew below, so those of an earlier run are removed first; otherwise each
    // refresh could pile up duplicates.
    for (const auto& item : db.GetAllResLibInfosByASiteID(rule.ID))
        db.DeleteAResLibInf(rule.ID, item.Name);
    // TypeIndex ties each item to this rule, so rule.ID must be the saved id by now.
    db.SaveResLibInf({ .Name = "去广告",
                       .StartStr = "<div class=ad>",
                       .EndStr = "</div>",
                       .ComputeType = 2,
                       .TypeIndex = rule.ID,
                       .FanWei = 1 });
    db.SaveResLibInf({ .Name = "改称呼",
                       .StartStr = "正文",
                       .EndStr = "的正文",
                       .EType = 0,
                       .ComputeType = 0,
                       .TypeIndex = rule.ID,
                       .FanWei = 1 });
    db.SaveResLibInf({ .Name = "标题前缀", .StartStr = "[转载]", .ComputeType = 1, .TypeIndex = rule.ID, .FanWei = 0 });
    db.SaveResLibInf({ .Name = "来源",
                       .StartStr = "<span class=src>",
                       .EndStr = "</span>",
                       .ComputeType = 3,
                       .TypeIndex = rule.ID,
                       .ValueN = "source" });
    return rule.ID;
}

} // namespace gw::demo
