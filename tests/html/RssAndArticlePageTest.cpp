/*
 * Checks the reading of RSS feeds and the building of an article page. rssDate is tried alone over
 * a table of spellings and then through parseRss, where an unreadable date must empty only the
 * date of its own item. The page test searches the finished HTML for fragments instead of
 * comparing it whole, so it fixes the escaping and the charset but not the full layout.
 */
#include "core/html/ArticlePage.h"
#include "core/html/RssFeed.h"

#include <gtest/gtest.h>

using namespace gw::html;

TEST(RssDate, EveryRfc822FormReadsAsTheTimeWritten)
{
    // The clock time is taken as written and the zone shifts nothing: +0800, GMT and no zone all
    // give 08:30:00. Missing seconds become 00 and the year 26 becomes 2026. An unknown month, day
    // 32 or hour 25 gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        { "Mon, 14 Dec 2026 08:30:00 +0800", "2026-12-14 08:30:00" },
        { "Mon, 14 Dec 2026 08:30:00", "2026-12-14 08:30:00" },
        { "Mon, 14 Dec 2026 08:30:00 GMT", "2026-12-14 08:30:00" },
        { "Tue, 1 Jun 2027 23:05:09 -0500", "2027-06-01 23:05:09" },
        { "14 Dec 2026 08:30 EST", "2026-12-14 08:30:00" },
        { "Mon, 14 dec 26 08:30:00 +0000", "2026-12-14 08:30:00" },
        { "yesterday", "" },
        { "Mon, 14 Foo 2026 08:30:00 +0800", "" },
        { "Mon, 32 Dec 2026 08:30:00", "" },
        { "Mon, 14 Dec 2026 25:30:00", "" },
        { "", "" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rssDate(text), expected) << text;
}

TEST(RssFeed, ItemsInOrderAndAnUnreadableDateDoesNotEndTheList)
{
    // The feed declares an external entity naming a local file and uses it in the second title, so
    // the test would notice if the parser expanded it.
    const std::string feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE rss [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<rss version="2.0"><channel><title>资源</title>
<item><title>规则一</title><author>甲</author><pubDate>Mon, 14 Dec 2026 08:30:00 +0800</pubDate>
<link>http://example.org/1</link><description>&lt;b&gt;好&lt;/b&gt;&amp;nbsp;规则 &amp;amp; 说明</description></item>
<item><title>规则二 &secret;</title><pubDate>Mon, 14 Dec 2026 09:00:00</pubDate><link>http://example.org/2</link></item>
<item><title>规则三</title><pubDate>not a date</pubDate></item>
<item><title>规则四</title></item>
</channel></rss>)";
    const auto items = parseRss(feed);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].title, "规则一");
    EXPECT_EQ(items[0].author, "甲");
    EXPECT_EQ(items[0].date, "2026-12-14 08:30:00");
    EXPECT_EQ(items[0].link, "http://example.org/1");
    // The text is decoded twice, first as XML and then as HTML: &lt;b&gt; becomes a tag and is
    // stripped, &amp;nbsp; becomes &nbsp; and vanishes, and &amp;amp; ends as a single &.
    EXPECT_EQ(items[0].description, "好规则 & 说明");
    EXPECT_EQ(items[1].date, "2026-12-14 09:00:00");
    // The declared entity is never read from the disk.
    EXPECT_EQ(items[1].title.find("root"), std::string::npos) << items[1].title;
    EXPECT_EQ(items[2].date, "");
    EXPECT_EQ(items[3].title, "规则四");
    // Input that is no feed, or is empty, gives an empty list and not an error.
    EXPECT_TRUE(parseRss("<html><body>no feed</body></html>").empty());
    EXPECT_TRUE(parseRss("").empty());
}

TEST(ArticlePage, TitleAndAddressesAreEscapedAndThePageIsUtf8)
{
    const std::string page = buildArticlePage("<script>alert(1)</script> & 标题", "<p>正文<b>粗</b></p>",
                                              "http://x/a?b=1&c=\"2\"><script>", "2026-12-14 08:30:00");
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_EQ(page.find("gb2312"), std::string::npos);
    // The body passed in contains no script, so a match here would come from the title, the
    // address or the page frame.
    EXPECT_EQ(page.find("<script>"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; 标题"), std::string::npos);
    EXPECT_NE(page.find("<p>正文<b>粗</b></p>"), std::string::npos); // the body is the stored HTML
    // An unescaped quote in the address would end the href early and let the rest be read as
    // markup.
    EXPECT_NE(page.find("<a href=\"http://x/a?b=1&amp;c=&quot;2&quot;&gt;&lt;script&gt;\" target=\"_blank\">"),
              std::string::npos);
    EXPECT_NE(page.find("采集日期：2026-12-14 08:30:00"), std::string::npos);
    EXPECT_NE(page.find("\r\n</body></html>"), std::string::npos);
}
