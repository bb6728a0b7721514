// gw collecting a site whose list and article pages are filled by scripts, rendered by a
// headless chromium, into a recorded WordPress.
#include "../store/TempHome.h"
#include "FixtureServer.h"
#include "GwRunner.h"
#include "Presets.h"
#include "RestTargets.h"
#include "core/net/Browser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using gw::test::RecordedWordPress;
using gwtest::gw;
using gwtest::startGw;

// The site sends skeletons: the list's links come from list.json, an article's title and body
// from its own answer, each a moment after the page loaded.
void serveScriptedSite(gw::demo::FixtureServer& fixture)
{
    auto& s = fixture.server();
    s.Get("/js/index.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body><!--list start--><ul id=\"list\"></ul><!--list end--><script>"
            "setTimeout(function () { fetch('list.json').then(function (r) { return r.json(); })"
            ".then(function (links) { links.forEach(function (l) {"
            "var li = document.createElement('li'); li.innerHTML = '<a href=\"' + l.u + '\">' + l.t + '</a>';"
            "document.getElementById('list').appendChild(li); }); }); }, 200);"
            "</script></body></html>",
            "text/html; charset=utf-8");
    });
    s.Get("/js/list.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"([{"u":"article.html?id=1","t":"一"},{"u":"article.html?id=2","t":"二"},)"
                        R"({"u":"stuck.html","t":"三"}])",
                        "application/json");
    });
    s.Get("/js/article.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body><h1 class=\"arttitle\"></h1><div id=\"artbody\"></div><script>"
            "setTimeout(function () { fetch('api' + location.search).then(function (r) { return r.json(); })"
            ".then(function (a) { document.querySelector('h1').textContent = a.title;"
            "document.getElementById('artbody').innerHTML = a.body;"
            "var done = document.createElement('span'); done.id = 'done'; document.body.appendChild(done); });"
            "}, 400);</script></body></html>",
            "text/html; charset=utf-8");
    });
    s.Get("/js/api", [](const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.get_param_value("id");
        res.set_content(nlohmann::json({ { "title", "脚本文章" + id + "：城市公园" },
                                         { "body", "<p>由脚本填入的<b>正文</b>" + id + "。</p>" } })
                            .dump(),
                        "application/json");
    });
    // A page whose scripts never finish: it keeps asking for more.
    s.Get("/js/stuck.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><body><h1 class=\"arttitle\">卡住</h1><div id=\"artbody\">x</div><script>"
            "setInterval(function () { fetch('list.json?' + Math.random()); }, 100);</script></body></html>",
            "text/html; charset=utf-8");
    });
}

class GwRender : public testing::Test
{
protected:
    GwRender()
        : site(fixture)
    {
        serveScriptedSite(fixture);
        fixture.start();
    }
    ~GwRender() override { fixture.stop(); }

    void SetUp() override
    {
        if (!gw::net::Browser::find())
            GTEST_SKIP() << "no chromium (scripts/setup installs it)";
        // The browsers' profiles go to this home's temporary folder, where only this test's are.
        std::filesystem::create_directories(temporary);
        ::setenv("TMPDIR", temporary.c_str(), 1);
        const auto forum = gwtest::presetForum("wordpress", fixture.url("/"), RecordedWordPress::kLogin,
                                               RecordedWordPress::kPassword);
        ASSERT_EQ(gw({ "forum", "save", "-" }, forum.dump()).status, 0);
    }

    void saveRule(int render, const std::string& wait, int timeout = 10)
    {
        const nlohmann::json rule = { { "rule",
                                        { { "Title", "脚本站" },
                                          { "SURL", fixture.url("/js/index.html") },
                                          { "CharSet", "自动识别" },
                                          { "TargetForumName", "WordPress" },
                                          { "TargetFID", 2 },
                                          { "ListStartStr", "<!--list start-->" },
                                          { "ListEndtStr", "<!--list end-->" },
                                          { "URLinclude", ".html" },
                                          { "CTitleStart", "<h1 class=\"arttitle\">" },
                                          { "CTitleEnd", "</h1>" },
                                          { "CTextStart", "<div id=\"artbody\">" },
                                          { "CTextEnd", "</div>" },
                                          { "CArticalUBBCode", 1 },
                                          { "SkipSynonyms", true },
                                          { "Render", render },
                                          { "RenderWait", wait },
                                          { "RenderTimeout", timeout } } } };
        ASSERT_EQ(gw({ "rule", "save", "-" }, rule.dump()).status, 0);
    }

    void TearDown() override { ::unsetenv("TMPDIR"); }

    // Whether a process runs with a profile of this test's folder.
    bool browserRunning(const std::string& profile = "profile-") const
    {
        // "[g]" keeps the pattern from matching the shell that runs pgrep.
        const std::string folder = (temporary / "gw-browser").string();
        return std::system(
                   ("pgrep -f '[" + folder.substr(0, 1) + "]" + folder.substr(1) + "/" + profile + "' > /dev/null")
                       .c_str())
            == 0;
    }

    // The browsers started for this test: their profiles, or processes still using one, a few
    // seconds after the run ended.
    bool browserLeftBehind() const
    {
        for (int i = 0; i < 100; ++i) {
            bool left = browserRunning();
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(temporary / "gw-browser", error))
                left = left || entry.path().filename().string().starts_with("profile-");
            if (!left)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    TempHome home;
    std::filesystem::path temporary = home.root() / "tmp";
    gw::demo::FixtureServer fixture;
    RecordedWordPress site;
};

TEST_F(GwRender, ScriptedListsAndArticlesAreCollectedWhenRendered)
{
    // Ready once the list's links or the article's mark show; the stuck page never marks itself.
    saveRule(3, "#list li, #done", 3);
    const auto run = gw({ "collect", "脚本站" });
    EXPECT_EQ(run.status, 1) << run.out << run.err; // the stuck page failed
    EXPECT_NE(run.out.find("queued 3, posted 2, skipped 0, failed 1"), std::string::npos) << run.out << run.err;
    std::map<std::string, std::string> bodies;
    for (const auto& post : site.posts())
        bodies[post.title] = post.body;
    EXPECT_EQ(bodies["脚本文章1：城市公园"], "<p>由脚本填入的<b>正文</b>1。</p>");
    EXPECT_EQ(bodies["脚本文章2：城市公园"], "<p>由脚本填入的<b>正文</b>2。</p>");
    EXPECT_NE(run.out.find("渲染失败：页面在 3 秒内没有渲染完成"), std::string::npos) << run.out;
    EXPECT_FALSE(browserLeftBehind());

    // Without a selector a page is ready once it and its requests settled: the stuck one never is.
    saveRule(3, "", 3);
    const auto settled = gw({ "collect", "脚本站" });
    EXPECT_NE(settled.out.find("queued 3, posted 0, skipped 2, failed 1"), std::string::npos) << settled.out;

    // Not rendered, the list page holds no links.
    saveRule(0, "");
    const auto plain = gw({ "collect", "脚本站" });
    EXPECT_NE(plain.out.find("queued 0"), std::string::npos) << plain.out;
}

TEST_F(GwRender, AWaitedSelectorThatNeverShowsEndsAtTheTimeout)
{
    saveRule(2, "#done", 2);
    const auto run = gw({ "collect", "脚本站" });
    // The list is plain HTML here (Render 2): its links are the script's, so none.
    EXPECT_NE(run.out.find("queued 0"), std::string::npos) << run.out;
    // One selector for both kinds of page: the list's links show, an article never does.
    saveRule(3, "#list li, #never", 2);
    const auto waited = gw({ "collect", "脚本站" });
    EXPECT_NE(waited.out.find("渲染失败：页面在 2 秒内没有渲染完成（没有等到 #list li, #never）"), std::string::npos)
        << waited.out;
    EXPECT_TRUE(site.posts().empty());
    EXPECT_FALSE(browserLeftBehind());
}

TEST_F(GwRender, AMissingBrowserFailsAtOnceAndAStoppedOrKilledRunLeavesNone)
{
    saveRule(3, "");
    ASSERT_EQ(gw({ "settings", "set", "Collector.Chromium", "/nonexistent/chromium" }).status, 0);
    const auto missing = gw({ "collect", "脚本站" });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE((missing.out + missing.err).find("此规则需要浏览器渲染：未找到 chromium"), std::string::npos)
        << missing.out << missing.err;
    ASSERT_EQ(gw({ "settings", "set", "Collector.Chromium", "" }).status, 0);

    // Stopped while a page renders: the run ends at once, closing its browser.
    saveRule(3, "#list li, #never", 30);
    const pid_t stopped = startGw({ "collect", "脚本站" }, home.root() / "stopped.out");
    bool rendering = false;
    for (int i = 0; i < 200 && !rendering; ++i) {
        rendering = browserRunning("profile-" + std::to_string(stopped) + "-");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(rendering);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto interrupted = std::chrono::steady_clock::now();
    ::kill(stopped, SIGINT);
    ::waitpid(stopped, nullptr, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - interrupted, std::chrono::seconds(10));
    EXPECT_FALSE(browserLeftBehind());

    // Killed while a page renders: the browser goes with it, and so does its profile.
    const pid_t run = startGw({ "collect", "脚本站" }, home.root() / "killed.out");
    bool started = false;
    for (int i = 0; i < 200 && !started; ++i) {
        started = browserRunning("profile-" + std::to_string(run) + "-");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(started);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    EXPECT_FALSE(browserLeftBehind());
}

} // namespace
