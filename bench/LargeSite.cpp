/*
 * Serves a generated site of list pages, articles and pictures from a fixture server, and stores
 * the rule that collects it. Pages are built on each request from the number in the address, so
 * nothing is kept per article. The generator and the rule share the start and end markers of
 * LargeSite, and the rule's other patterns repeat markup written here, so a change to the HTML has
 * to be matched in storeLargeSiteRule.
 */
#include "LargeSite.h"

#include "core/charset/Charset.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"

namespace gw::bench {

namespace {

std::string articlePage(int id, bool small)
{
    const std::string n = std::to_string(id);
    std::string body = "<div class=content>";
    for (int k = 1; k <= 3 && !small; ++k)
        body += "<p><img src=\"../img/" + n + "_" + std::to_string(k) + ".jpg\" alt=\"图" + std::to_string(k)
            + "\"></p>";
    // The size is taken before the conversion to GBK, so the page sent is smaller. One paragraph
    // leaves a small body just under 300 bytes, so small articles get two.
    for (int p = 0; body.size() < (small ? 300u : 28u * 1024); ++p) {
        body += "<p>第" + n + "篇文章的第" + std::to_string(p)
            + "段：记者从有关部门获悉，今年以来各地积极推进重点项目建设，国外的经验和自己的做法相结合，"
              "<a href=\"/big/art/"
            + std::to_string(id + p + 1) + ".html\">相关报道</a>，取得了明显成效。</p>\r\n";
    }
    body += "</div>";
    const std::string page = "<html><head><meta charset=\"gbk\"><title>文章" + n + "</title></head><body><h1>大站文章"
        + n + "</h1><p>来源：<span class=src>新华社</span></p>" + LargeSite::kBodyStart + body + LargeSite::kBodyEnd
        + "<div class=footer>版权所有</div></body></html>";
    return charset::fromLocal(page, "GBK");
}

} // namespace

LargeSite::LargeSite(demo::FixtureServer& fixture, int listPages, int articlesPerPage, bool small)
    : m_listPages(listPages)
    , m_articlesPerPage(articlesPerPage)
    , m_small(small)
{
    auto& s = fixture.server();
    // The handlers keep a pointer to this object, so it has to exist for as long as requests can
    // arrive.
    s.Get(R"(/big/list_(\d+)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
        const int page = std::stoi(req.matches[1]);
        if (page < 1 || page > m_listPages) {
            res.status = 404;
            return;
        }
        std::string html
            = "<html><head><meta charset=\"gbk\"><title>列表</title></head><body>" + std::string(kListStart) + "<ul>";
        for (int k = 0; k < m_articlesPerPage; ++k) {
            // Numbers run on across pages: with 500 per page, page 2 starts at 501.
            const std::string id = std::to_string((page - 1) * m_articlesPerPage + k + 1);
            html += "<li><a href=\"art/" + id + ".html\">大站文章" + id + "</a></li>\r\n";
        }
        html += "</ul>" + std::string(kListEnd);
        // The last page has no link onward, which is where following the pages ends.
        if (page < m_listPages)
            html += "<div class=pages><a href='list_" + std::to_string(page + 1) + ".html'>下一页</a></div>";
        res.set_content(charset::fromLocal(html + "</body></html>", "GBK"), "text/html");
    });
    s.Get(R"(/big/art/(\d+)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(articlePage(std::stoi(req.matches[1]), m_small), "text/html");
    });
    s.Get(R"(/big/img/(\w+)\.jpg)", [this](const httplib::Request&, httplib::Response& res) {
        // Counts picture requests; the body is 4096 filler bytes and not a decodable image.
        ++m_pictures;
        res.set_content(std::string(4096, 'j'), "image/jpeg");
    });
}

void storeLargeSiteRule(store::Database& db, int forumId, const std::string& siteUrl, const std::string& title)
{
    model::Rule rule;
    rule.title = title;
    rule.listUrl = siteUrl + "/big/list_1.html";
    rule.forumId = forumId;
    rule.boardId = 7;
    rule.charset = "GBK";
    rule.makeOriginal = true;
    store::RuleStore rules(db);
    // The number returned here has to be in the rule before saveDetails, and the item below refers
    // to it too.
    rule.id = rules.saveBasics(rule);
    rule.listStart = LargeSite::kListStart;
    rule.listEnd = LargeSite::kListEnd;
    rule.linkMustContain = "/art/";
    rule.listPaging = 1;
    // The single quote matters: article links use double quotes, so this start matches only the
    // link to the next page.
    rule.listNextStart = "<a href='";
    rule.listNextEnd = "'>下一页";
    rule.titleStart = "<h1>";
    rule.titleEnd = "</h1>";
    rule.bodyStart = LargeSite::kBodyStart;
    rule.bodyEnd = LargeSite::kBodyEnd;
    rule.localAttachmentTypes = "[attIMG]";
    rule.attachmentTypes = "jpg";
    rule.attachmentFolder = (store::Home::path() / "attachments").string();
    rule.publishUrl = "http://img.example.org/up/";
    rule.clearTags = "[frDIV]";
    rules.saveDetails(rule);
    rules.saveItem({ .name = "来源",
                     .start = "<span class=src>",
                     .end = "</span>",
                     .action = 3,
                     .ruleId = rule.id,
                     .fieldName = "source" });
}

} // namespace gw::bench
