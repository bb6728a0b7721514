/*
 * Runs the gw command against a small local site whose markup and title can be changed, and checks
 * how it reports the health of a collecting rule. One long test saves a rule, keeps sample pages,
 * then alters the site and the rule in turn. A plain check replays the kept pages, while --live
 * fetches the site again, and the difference tells a changed site from a broken rule. The steps
 * depend on each other: the early samples are the baseline of the later checks, and edits to the
 * rule and title carry forward. The end covers extraction without markers.
 */
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "GwRunner.h"
#include "core/store/Database.h"
#include "core/store/History.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace {

using gwtest::gw;

// A source site whose markup the test changes between checks.
struct ChangingSite
{
    std::mutex mutex;
    std::string bodyOpen = "<div id=\"body\">";
    std::string title = "健康的文章";

    // Page 1 links to 2.html and page 2 has no link, so an article ends after two pages. The
    // closing div does not depend on bodyOpen, so changing the opening tag breaks only the start
    // marker.
    std::string article(int page)
    {
        const std::lock_guard lock(mutex);
        std::string html = "<html><head><meta charset=\"utf-8\"></head><body><h1>" + title + "</h1>" + bodyOpen
            + "正文第" + std::to_string(page) + "页</div>";
        if (page == 1)
            html += "<span class=\"next\"><a href=\"2.html\">下一页</a></span>";
        return html + "</body></html>";
    }
};

TEST(GwRuleHealth, SamplesCatchAChangedSiteAndAnEditedRule)
{
    TempHome home;
    gw::demo::FixtureServer fixture;
    ChangingSite site;
    fixture.server().Get("/h/list.html", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("<ul id=\"list\"><li><a href=\"1.html\">健康的文章</a></li></ul>", "text/html; charset=utf-8");
    });
    fixture.server().Get(R"(/h/(\d)\.html)", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(site.article(std::stoi(req.matches[1])), "text/html");
    });
    fixture.start();
    // Kept as editable JSON because later steps alter single fields and save it again. The two
    // next-page markers enclose just the link target, so what lies between them on page 1 is
    // 2.html.
    nlohmann::json rule = { { "rule",
                              { { "Title", "健康" },
                                { "SURL", fixture.url("/h/list.html") },
                                { "ListStartStr", "<ul id=\"list\">" },
                                { "ListEndtStr", "</ul>" },
                                { "URLinclude", "/" },
                                { "CTitleStart", "<h1>" },
                                { "CTitleEnd", "</h1>" },
                                { "CTextStart", "<div id=\"body\">" },
                                { "CTextEnd", "</div>" },
                                { "CPageType", 1 },
                                { "CTextNextPageStartCode", "<span class=\"next\"><a href=\"" },
                                { "CTextNextPageEndCode", "\">下一页" } } } };
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    const std::string article = fixture.url("/h/1.html");

    EXPECT_EQ(gw({ "check", "健康" }).out, "健康: no samples (gw sample add)\n");
    const auto added = gw({ "sample", "add", "健康", "--url", article });
    ASSERT_EQ(added.status, 0) << added.err;
    // Each page's text is four Chinese characters of 3 bytes and one digit, 13 bytes; two pages
    // give 26. The count thus shows that the second page was followed.
    EXPECT_EQ(added.out, "sample 1 kept: title \"健康的文章\", 26 bytes of body, 2 page(s)\n");
    ASSERT_EQ(gw({ "sample", "add", "健康", "--url", fixture.url("/h/list.html"), "--list" }).status, 0);
    const auto listed = gw({ "sample", "list", "健康" });
    EXPECT_NE(listed.out.find("1\tcontent\t" + article), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("2\tlist\t" + fixture.url("/h/list.html")), std::string::npos) << listed.out;
    // A page that cannot be fetched must not become a sample; the next check still counts 2.
    EXPECT_EQ(gw({ "sample", "add", "健康", "--url", gw::demo::refusedUrl() }).status, 1);

    const auto unchanged = gw({ "check", "--all" });
    EXPECT_EQ(unchanged.status, 0) << unchanged.err;
    EXPECT_EQ(unchanged.out, "健康: unchanged (2 samples)\n");

    // The site moves its body: the stored pages still pass, the live ones name the marker.
    site.bodyOpen = "<div class=\"content\">";
    // The stored pages predate the change, so the rule still reads them and the exit code stays 0.
    EXPECT_EQ(gw({ "check", "健康" }).status, 0);
    const auto live = gw({ "check", "健康", "--live" });
    EXPECT_EQ(live.status, 1);
    EXPECT_NE(live.out.find("健康: broken"), std::string::npos) << live.out;
    EXPECT_NE(live.out.find("站点已改变：正文为空"), std::string::npos) << live.out;
    // The report names the pair of fields and quotes the marker it missed, so that a user knows
    // which setting to repair.
    EXPECT_NE(live.out.find("正文开始代码/正文结束代码的起始字符串找不到：<div id=\"body\">"), std::string::npos)
        << live.out;
    EXPECT_NE(live.out.find("自动提取也找不到正文"), std::string::npos) << live.out; // five characters are no article

    // A small change in the title is a change, not a break, and shows where.
    site.bodyOpen = "<div id=\"body\">";
    site.title = "健康的新文章";
    const auto changed = gw({ "check", "健康", "--live" });
    // A changed result exits with 0 and a broken one with 1, so a script can react to breakage
    // alone. The body tag was put back first, which leaves the title as the only difference.
    EXPECT_EQ(changed.status, 0) << changed.out;
    EXPECT_NE(changed.out.find("健康: changed"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("标题：“健康的文章” → “健康的新文章”"), std::string::npos) << changed.out;

    // An edit that breaks the rule shows offline, on the stored pages.
    rule["rule"]["CTextEnd"] = "</section>";
    // Saving under the same title updates the rule and leaves its samples, which the following
    // check needs.
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    const auto edited = gw({ "check", "健康" });
    EXPECT_EQ(edited.status, 1);
    EXPECT_NE(edited.out.find("正文开始代码/正文结束代码的结束字符串找不到：</section>"), std::string::npos)
        << edited.out;

    // The content test of a saved page, without the site.
    const auto saved = home.root() / "page.html";
    // The temporary stream is closed at the end of the statement, so the page is complete on disk
    // before gw reads it.
    std::ofstream(saved, std::ios::binary) << site.article(2);
    rule["rule"]["CTextEnd"] = "</div>";
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    // The address is that of page 1 while the file holds page 2. A body with the digit 2 therefore
    // proves that the text came from the file.
    const auto fromFile = gw({ "extract", "健康", "--url", article, "--file", saved.string() });
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const auto json = nlohmann::json::parse(fromFile.out);
    EXPECT_EQ(json["title"], "健康的新文章");
    EXPECT_EQ(json["body"], "正文第2页");
    EXPECT_EQ(json["ubb"], "正文第2页");
    EXPECT_EQ(json["synonyms"], true); // the rule leaves 同义词替换 on

    // A test looks at an article the history already holds.
    {
        // The inner scope closes the database before the next gw process opens it.
        gw::store::Database db;
        gw::store::History(db).add(1, article, false, "", "t");
    }
    const auto known = gw({ "extract", "健康", "--url", article });
    EXPECT_EQ(nlohmann::json::parse(known.out)["title"], "健康的新文章") << known.out;

    // The same rule by selectors reads its kept pages alike; a selector that does not parse is
    // refused when the rule is saved.
    site.title = "健康的文章";
    // A selector names a whole element, so the start field holds it with its css: or xpath: prefix
    // and the end field is left empty.
    rule["rule"]["CTitleStart"] = "css:h1";
    rule["rule"]["CTitleEnd"] = "";
    rule["rule"]["CTextStart"] = "xpath://div[@id='body']";
    rule["rule"]["CTextEnd"] = "";
    rule["rule"]["CTextNextPageStartCode"] = "css:span.next > a";
    rule["rule"]["CTextNextPageEndCode"] = "";
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    // Reads the kept pages only. The title put back above matters later, when the automatic
    // extraction fetches the live page and expects it.
    const auto selected = gw({ "check", "健康" });
    EXPECT_EQ(selected.status, 0) << selected.out;
    rule["rule"]["CTextNextPageStartCode"] = "css:span.next >";
    const auto refused = gw({ "rule", "save", "-" }, rule.dump());
    EXPECT_EQ(refused.status, 1);
    // The value css:span.next > has 15 characters with its prefix, and the child selector is
    // missing after them, so the error is placed at character 16.
    EXPECT_NE(refused.err.find("正文分页起始代码：选择器第 16 个字符"), std::string::npos) << refused.err;
    // This selector parses but the pages have no h2. Saving therefore succeeds, and only a check
    // against pages can find the mistake.
    rule["rule"]["CTitleStart"] = "css:h2";
    rule["rule"]["CTextNextPageStartCode"] = "css:span.next > a";
    ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    const auto unmatched = gw({ "check", "健康" });
    EXPECT_NE(unmatched.out.find("标题起始字符串/标题结束字符串的选择器没有选中内容：css:h2"), std::string::npos)
        << unmatched.out;

    // Without markers: the article found by the page's shape, from a saved page or through the rule.
    std::ofstream(saved, std::ios::binary)
        << "<html><head><title>无标记的文章_某某网</title></head><body><div class=\"nav\"><a href=\"/\">首页</a>"
           "</div><div class=\"content\"><h1>无标记的文章</h1><p>这是一段足够长的正文，说明自动提取不需要任何标记，"
           "也能找到文章。</p><p>第二段正文同样在这里，用来确认段落各占一行。</p></div><div class=\"footer\">版权所有"
           "</div></body></html>";
    // No rule is named, so the article has to be found from the page alone. The expected title
    // lacks the site suffix of the title tag, and the expected body lacks navigation and footer.
    const auto automatic = gw({ "extract", "--auto", "--text", "--file", saved.string() });
    ASSERT_EQ(automatic.status, 0) << automatic.err;
    const auto found = nlohmann::json::parse(automatic.out);
    EXPECT_EQ(found["title"], "无标记的文章");
    EXPECT_EQ(found["body"],
              "这是一段足够长的正文，说明自动提取不需要任何标记，也能找到文章。\n"
              "第二段正文同样在这里，用来确认段落各占一行。");
    // The site's pages hold five characters of text: a title, but too little to be an article.
    const auto fetched = gw({ "extract", "--auto", "健康", "--url", article });
    // The command fails but still prints JSON, so the title it did find can be read.
    EXPECT_EQ(fetched.status, 1) << fetched.err;
    EXPECT_EQ(nlohmann::json::parse(fetched.out)["title"], "健康的文章");
    // Asking for plain text without --auto exits with 2, which sets it apart from the 1 of an
    // extraction that found too little.
    EXPECT_EQ(gw({ "extract", "--text", "健康", "--url", article }).status, 2);

    EXPECT_EQ(gw({ "sample", "delete", "健康", "1" }).status, 0);
    // The same id again: the sample is already gone, so this has to fail.
    EXPECT_EQ(gw({ "sample", "delete", "健康", "1" }).status, 1);
    EXPECT_EQ(gw({ "sample", "list", "健康" }).out.find("\tcontent\t"), std::string::npos);
}

} // namespace
