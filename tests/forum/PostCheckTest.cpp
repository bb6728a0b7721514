#include "core/forum/PostCheck.h"
#include "../store/TempHome.h"
#include "FixtureServer.h"

#include <gtest/gtest.h>

#include <atomic>

using gw::forum::boardShowsThread;

namespace {

// A board of 45 threads, 20 a page, newest first, dated a day apart from 2026-12-15 back; past
// its last page it shows the last page again, as forums do. A search finds a title by words.
class PostCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture.server().Get("/board.php", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_requests;
            const int page = std::min(3, std::max(1, std::atoi(req.get_param_value("page").c_str())));
            std::string html = "<meta charset=utf-8><ul>";
            for (int i = (page - 1) * 20; i < std::min(45, page * 20); ++i) {
                char date[40];
                std::snprintf(date, sizeof date, "2026-%02d-%02d", i < 15 ? 12 : 11, i < 15 ? 15 - i : 30 - (i - 15));
                html += "<li>主题" + std::to_string(i) + " &amp; 回复 <em>" + date + "</em></li>";
            }
            html += "</ul>";
            if (!req.has_param("numbered") && page < 3)
                html += "<a href=\"board.php?page=" + std::to_string(page + 1) + "\" class=\"nxt\">下一页</a>";
            res.set_content(html, "text/html");
        });
        m_fixture.server().Get("/search.php", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<meta charset=utf-8>结果：" + req.get_param_value("q"), "text/html");
        });
        m_fixture.start();
        m_forum.url = m_fixture.url("/");
        m_forum.charset = "UTF-8";
    }

    std::optional<bool> shows(const std::string& checkUrl, const std::string& title, const std::string& since = {},
                              int maxPages = 10)
    {
        m_forum.postCheckUrl = checkUrl;
        m_requests = 0;
        return boardShowsThread(m_forum, "3", title, "", since, maxPages);
    }

    TempHome m_home;
    gw::demo::FixtureServer m_fixture;
    gw::model::Forum m_forum;
    std::atomic<int> m_requests { 0 };
};

TEST_F(PostCheck, ReadsOnUntilTheThreadShowsOrThePagesEnd)
{
    const struct
    {
        const char* url;
        const char* title;
        const char* since;
        int maxPages;
        std::optional<bool> shown;
        int pagesRead;
    } cases[] = {
        { "board.php?fid={fid}", "主题3 & 回复", "", 10, true, 1 },
        // Behind newer threads: by the board's own next-page link, or by {page}.
        { "board.php?fid={fid}", "主题44 & 回复", "", 10, true, 3 },
        { "board.php?numbered=1&page={page}", "主题30 & 回复", "", 10, true, 2 },
        // Not there: the links run out; numbered pages end where a page repeats.
        { "board.php?fid={fid}", "别的", "", 10, false, 3 },
        { "board.php?numbered=1&page={page}", "别的", "", 10, false, 4 },
        { "board.php?fid={fid}", "别的", "", 2, false, 2 },
        // Every date of page 2 is older than the try: its thread would have shown by then.
        { "board.php?fid={fid}", "别的", "2026-12-01 10:00:00", 10, false, 2 },
        // A search by title.
        { "search.php?q={title}", "标题 & 空格", "", 10, true, 0 },
        { "", "主题3 & 回复", "", 10, std::nullopt, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shows(c.url, c.title, c.since, c.maxPages), c.shown) << c.url << " " << c.title;
        if (c.pagesRead > 0) {
            EXPECT_EQ(m_requests.load(), c.pagesRead) << c.url << " " << c.title;
        }
    }
    EXPECT_EQ(shows("http://127.0.0.1:1/board.php", "主题3 & 回复"), std::nullopt); // the page did not come
}

} // namespace
