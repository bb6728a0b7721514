#include "DemoStore.h"

#include "DemoSites.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"
#include "core/text/ReplacementList.h"

#include <tuple>

namespace gw::demo {

int storeDemoForum(store::TDM_DB& db, const std::string& forumUrl)
{
    model::Forum config { .name = "演示论坛",
                          .url = forumUrl,
                          .loginPage = "login.php",
                          .postPage = "post.php?fid={fid}",
                          .charset = "自动识别",
                          .kind = "demo",
                          .isCurrent = true,
                          .postEncoding = 1,
                          .loginMarkers = "登录成功",
                          .postMarkers = "发帖成功" };
    model::Forum stored;
    if (const int id = db.getSiteInfo(config.name, stored); id != 0) {
        config.id = id;
        db.editBbsConfig(config);
    } else {
        db.addBBs(config);
    }
    const int id = store::toId(db.getBBsId(config.name));
    text::NameValueList boards;
    boards.append("7", "新闻");
    boards.append("8", "图片");
    db.saveForumList(id, boards);
    text::NameValueList accounts;
    accounts.append("alice", "pw-alice");
    accounts.append("bob", "pw-bob");
    db.saveUserList(id, accounts);
    db.deleteABbsElements(id);
    const std::tuple<const char*, const char*, int, int> fields[]
        = { { "Form-loginform", "", 1, 0 },     { "formhash", "", 1, 0 },          { "username", "{username}", 2, 0 },
            { "password", "{password}", 2, 0 }, { "Form-postform", "", 1, 2 },     { "verify", "{parsdefault}", 1, 2 },
            { "subject", "{ttitle}", 2, 2 },    { "message", "{tcontent}", 2, 2 }, { "source", "", 0, 2 } };
    for (const auto& [name, value, kind, form] : fields)
        db.updateBBsElement(id, name, kind, form, value);
    return id;
}

// A rule that exercises list paging, article paging, every kind of processing item, regex
// replacements, clear-tag options, UBB, synonyms and attachments.
int storeDemoRule(store::TDM_DB& db, int forumId, const std::string& siteUrl)
{
    model::Rule rule = db.getTSiteInfo("演示规则", false);
    const int id = rule.id;
    rule = {};
    rule.id = id;
    rule.title = "演示规则";
    rule.listUrl = siteUrl + "/news/list.html";
    rule.forumId = forumId;
    rule.boardId = 7;
    // In a category, so that the collector's rule tree shows it.
    db.addaType(kDemoCategory); // no-op when it exists
    rule.categoryId = store::toId(db.getSiteTypeId(kDemoCategory));
    rule.charset = "自动识别";
    rule.titleReplacements = text::setReplacement("", "文章(\\d)", "稿件$1");
    rule.bodyReplacements = text::setReplacement("", "第(.)页", "第$1部分");
    rule.makeOriginal = true;
    rule.id = db.saveBaseInfo(rule);
    rule.listStart = DemoSource::kListStart;
    rule.listEnd = DemoSource::kListEnd;
    rule.linkMustContain = "/";
    rule.linkMustNotContain = "/ad/";
    rule.listPaging = 1;
    rule.listNextStart = "<a href='";
    rule.listNextEnd = "'>下一页";
    rule.titleStart = "<h1>";
    rule.titleEnd = "</h1>";
    rule.bodyStart = DemoSource::kBodyStart;
    rule.bodyEnd = DemoSource::kBodyEnd;
    rule.articlePaging = 1;
    rule.articleNextStart = "<a class=next href='";
    rule.articleNextEnd = "'>下一页";
    rule.attachmentLinkContains = "<a href=\"{AttachURI}\">";
    rule.localAttachmentTypes = "[attIMG]";
    rule.attachmentTypes = "jpg\r\nrar";
    rule.attachmentFolder = (store::Home::path() / "attachments").string();
    rule.publishUrl = "http://img.example.org/up/";
    rule.clearTags = "[frDIV]";
    db.savedetailInfo(rule);
    for (const auto& item : db.getAllResLibInfosByASiteId(rule.id))
        db.deleteAResLibInf(rule.id, item.name);
    db.saveResLibInf(
        { .name = "去广告", .start = "<div class=ad>", .end = "</div>", .action = 2, .ruleId = rule.id, .scope = 1 });
    db.saveResLibInf(
        { .name = "改称呼", .start = "正文", .end = "的正文", .mode = 0, .action = 0, .ruleId = rule.id, .scope = 1 });
    db.saveResLibInf({ .name = "标题前缀", .start = "[转载]", .action = 1, .ruleId = rule.id, .scope = 0 });
    db.saveResLibInf({ .name = "来源",
                       .start = "<span class=src>",
                       .end = "</span>",
                       .action = 3,
                       .ruleId = rule.id,
                       .fieldName = "source" });
    return rule.id;
}

} // namespace gw::demo
