#include "core/html/ArticleFinder.h"

#include <gtest/gtest.h>

using gw::html::findArticle;

namespace {

// Pages in the layouts Chinese portals use, each with the parts around the article that must fall
// away: navigation, ads inside and beside the body, related lists, comments and the footer.
const std::string kNav
    = "<div class=\"nav\"><a href=\"/\">首页</a> | <a href=\"/gn\">国内</a> | <a href=\"/gj\">国际</a> | "
      "<a href=\"/cj\">财经</a> | <a href=\"/ty\">体育</a></div>";
const std::string kFooter
    = "<div class=\"footer\">关于我们 | 联系我们 | 版权所有 © 2026 某某网 京ICP备12345678号</div>";
const std::string kRelated
    = "<div class=\"related\"><h3>相关新闻</h3><ul><li><a href=\"/1\">另一条新闻的标题在这里</a></li>"
      "<li><a href=\"/2\">又一条相关新闻的标题也在这里</a></li><li><a href=\"/3\">第三条相关新闻"
      "的标题</a></li></ul></div>";
const char* const kParagraphs[] = {
    "本报讯（记者 王明）今年以来，我市持续推进老旧小区改造工程，截至目前已完成改造小区一百二十个，惠及居民三万余户。",
    "据介绍，改造内容包括外墙保温、管网更新、加装电梯和停车设施建设等，居民的居住条件得到明显改善。",
    "市住建局有关负责人表示，下一步将继续加大投入，力争在年底前完成全部改造任务，让更多群众受益。",
};

std::string paragraphs(const char* open, const char* close)
{
    std::string out;
    for (const char* paragraph : kParagraphs)
        out += std::string(open) + paragraph + close;
    return out;
}

void expectArticle(const std::string& page, const char* layout)
{
    const auto found = findArticle(page);
    for (const char* paragraph : kParagraphs)
        EXPECT_NE(found.text.find(paragraph), std::string::npos) << layout << "\n" << found.text;
    for (const char* noise : { "首页", "相关新闻", "版权所有", "广告位招租", "网友评论", "热门排行" })
        EXPECT_EQ(found.text.find(noise), std::string::npos) << layout << ": " << noise << "\n" << found.text;
    EXPECT_EQ(found.title, "我市老旧小区改造惠及三万余户") << layout;
}

TEST(ArticleFinder, FindsTheArticleInTheLayoutsOfChinesePortals)
{
    const std::string head = "<html><head><meta charset=\"utf-8\"><title>我市老旧小区改造惠及三万余户_新闻中心_某某网"
                             "</title></head><body>";
    // A div layout with an ad inside the body and a ranking beside it.
    expectArticle(head + kNav
                      + "<div class=\"main\"><div class=\"left\"><h1>我市老旧小区改造惠及三万余户</h1>"
                        "<div class=\"info\">2026-11-20 09:30 来源：某某日报</div><div id=\"artibody\">"
                      + paragraphs("<p>", "</p>").insert(0, "<div class=\"ad\">广告位招租</div>") + "</div>" + kRelated
                      + "<div id=\"comment\">网友评论：<p>写得好</p></div></div><div class=\"right\"><div "
                        "class=\"rank\"><h3>热门排行</h3><ul><li><a href=\"/a\">排行一</a></li><li><a "
                        "href=\"/b\">排行二</a></li></ul></div></div></div>"
                      + kFooter + "</body></html>",
                  "div layout");
    // An old table layout, paragraphs by <br>.
    expectArticle(
        head + "<table width=\"960\"><tr><td>" + kNav
            + "</td></tr><tr><td width=\"700\"><table><tr><td class=\"title\"><h1>我市老旧小区改造惠及三万余户"
              "</h1></td></tr><tr><td class=\"content\">"
            + paragraphs("　　", "<br><br>")
            + "</td></tr></table></td><td width=\"260\"><table class=\"rank\"><tr><td>热门排行</td></tr><tr>"
              "<td><a href=\"/a\">排行一的标题</a><br><a href=\"/b\">排行二的标题</a></td></tr></table><a "
              "href=\"/ad\"><img src=\"ad.gif\" alt=\"广告位招租\"></a></td></tr><tr><td>"
            + kFooter + "</td></tr></table></body></html>",
        "table layout");
    // HTML5: article beside aside.
    expectArticle(
        head
            + "<header><nav><a href=\"/\">首页</a><a href=\"/gn\">国内</a></nav></header><main><article>"
              "<h1>我市老旧小区改造惠及三万余户</h1><time>2026-11-20</time>"
            + paragraphs("<p>", "</p>")
            + "<figure><img src=\"p.jpg\"><figcaption>改造后的小区</figcaption></figure></article><aside>"
              "<h3>热门排行</h3><ol><li><a href=\"/a\">排行一</a></li></ol><div>广告位招租</div></aside></main>"
              "<footer>版权所有 © 2026 某某网</footer></body></html>",
        "HTML5");
    // A CMS editor's blocks: spans and sections inside the body, a share bar after it.
    expectArticle(head + kNav
                      + "<div class=\"article-wrap\"><h1 class=\"article-title\">我市老旧小区改造惠及三万余户</h1><div "
                        "class=\"rich_media_content\"><section style=\"margin:0\">"
                      + paragraphs("<p><span style=\"font-size:16px\">", "</span></p>")
                      + "</section><p><img src=\"p.jpg\"></p></div><div class=\"share-bar\">分享到：<a href=\"#\">微信"
                        "</a><a href=\"#\">微博</a></div>"
                      + kRelated + "</div>" + kFooter + "</body></html>",
                  "CMS blocks");
}

TEST(ArticleFinder, KeepsPicturesAndCaptionsInTheHtmlAndProseInTheText)
{
    const std::string page = "<html><body><article><h1>标题</h1>" + paragraphs("<p>", "</p>")
        + "<figure><img src=\"p.jpg\"><figcaption>图为改造后的小区</figcaption></figure><p>Advertisement</p>"
          "</article></body></html>";
    const auto found = findArticle(page);
    EXPECT_NE(found.html.find("<img src=\"p.jpg\">"), std::string::npos) << found.html;
    EXPECT_NE(found.html.find("图为改造后的小区"), std::string::npos);
    EXPECT_EQ(found.text.find("图为改造后的小区"), std::string::npos) << found.text;
    EXPECT_EQ(found.text.find("Advertisement"), std::string::npos) << found.text;
    EXPECT_EQ(found.text, std::string(kParagraphs[0]) + "\n" + kParagraphs[1] + "\n" + kParagraphs[2]);

    EXPECT_FALSE(findArticle("<html><body><a href=\"/\">首页</a></body></html>").found());

    // A body its scripts draw: the article text the page describes for search engines, read
    // even from JSON-LD a browser forgives (two objects in one script).
    const std::string drawn = std::string("<html><head><script type=\"application/ld+json\">{\"@type\":\"NewsArticle\","
                                          "\"articleBody\":\"")
        + kParagraphs[0] + "\\n" + kParagraphs[1] + "\\n" + kParagraphs[2]
        + " &amp; 完\"} {\"@type\":\"Organization\"}</script></head><body><div id=\"root\">加载中</div></body></html>";
    const auto described = findArticle(drawn);
    EXPECT_EQ(described.text, std::string(kParagraphs[0]) + "\n" + kParagraphs[1] + "\n" + kParagraphs[2] + " & 完");
    EXPECT_EQ(described.html.find("<p>"), 0u);
    EXPECT_FALSE(findArticle("").found());
}

} // namespace
