#include "DemoStore.h"

#include "DemoSites.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"
#include "core/text/ReplacementList.h"

#include <tuple>

namespace gw::demo {

int storeDemoForum(store::Database& db, const std::string& forumUrl)
{
    store::ForumStore forums(db);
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
    if (const auto stored = forums.idOf(config.name)) {
        config.id = *stored;
        forums.update(config);
    } else {
        forums.add(config);
    }
    const int id = forums.idOf(config.name).value_or(0);
    forums.saveBoards(id, { { "7", "新闻" }, { "8", "图片" } });
    text::NameValueList accounts;
    accounts.append("alice", "pw-alice");
    accounts.append("bob", "pw-bob");
    store::AccountStore(db).saveAll(id, accounts);
    forums.deleteFields(id);
    const std::tuple<const char*, const char*, int, int> fields[]
        = { { "Form-loginform", "", 1, 0 },     { "formhash", "", 1, 0 },          { "username", "{username}", 2, 0 },
            { "password", "{password}", 2, 0 }, { "Form-postform", "", 1, 2 },     { "verify", "{parsdefault}", 1, 2 },
            { "subject", "{ttitle}", 2, 2 },    { "message", "{tcontent}", 2, 2 }, { "source", "", 0, 2 } };
    for (const auto& [name, value, kind, form] : fields)
        forums.saveField(id, form, name, kind, value);
    return id;
}

// A rule that exercises list paging, article paging, every kind of processing item, regex
// replacements, clear-tag options, UBB, synonyms and attachments.
int storeDemoRule(store::Database& db, int forumId, const std::string& siteUrl)
{
    store::RuleStore rules(db);
    model::Rule rule;
    rule.id = rules.idOf("演示规则").value_or(0);
    rule.title = "演示规则";
    rule.listUrl = siteUrl + "/news/list.html";
    rule.forumId = forumId;
    rule.boardId = 7;
    // In a category, so that the collector's rule tree shows it.
    rules.addCategory(kDemoCategory); // no-op when it exists
    rule.categoryId = rules.categoryId(kDemoCategory).value_or(0);
    rule.charset = "自动识别";
    rule.titleReplacements = text::setReplacement("", "文章(\\d)", "稿件$1");
    rule.bodyReplacements = text::setReplacement("", "第(.)页", "第$1部分");
    rule.makeOriginal = true;
    rule.id = rules.saveBasics(rule);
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
    rules.saveDetails(rule);
    for (const auto& item : rules.itemsOf(rule.id))
        rules.deleteItem(rule.id, item.name);
    rules.saveItem(
        { .name = "去广告", .start = "<div class=ad>", .end = "</div>", .action = 2, .ruleId = rule.id, .scope = 1 });
    rules.saveItem(
        { .name = "改称呼", .start = "正文", .end = "的正文", .mode = 0, .action = 0, .ruleId = rule.id, .scope = 1 });
    rules.saveItem({ .name = "标题前缀", .start = "[转载]", .action = 1, .ruleId = rule.id, .scope = 0 });
    rules.saveItem({ .name = "来源",
                     .start = "<span class=src>",
                     .end = "</span>",
                     .action = 3,
                     .ruleId = rule.id,
                     .fieldName = "source" });
    return rule.id;
}

} // namespace gw::demo
