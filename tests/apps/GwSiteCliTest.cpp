/*
 * Drives the gw commands for forum plugins, version checks and news against a local HTTP server,
 * comparing exit status and printed text. Handlers are registered before the fixture starts, and
 * its addresses are taken after that. The commands build on each other through one temporary home:
 * a saved forum is read by later commands, and a setting stored by one call decides whether the
 * next can ask at all.
 */
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "GwRunner.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

using gwtest::gw;

TEST(GwSiteCli, PluginBoardsKeyCodesVersionsAndNews)
{
    TempHome home;
    gw::demo::FixtureServer fixture;
    gw::demo::DemoPlugin plugin(fixture);
    std::mutex mutex;
    // The handler captures this by reference, so assigning a new value later changes what the next
    // version request is told, without a second server.
    std::string offered = "0.2.0.0";
    std::string asked;
    fixture.server().Get("/version.php", [&](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(mutex);
        asked = "ver=" + req.get_param_value("ver") + "&meta=" + req.get_param_value("meta");
        res.set_content("Name=GW\r\nVersion=" + offered + "\r\n", "text/plain");
    });
    fixture.server().Get("/feed.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel>"
                        "<item><title>新规则发布</title><author>管理员</author><link>http://x/1</link></item>"
                        "<item><title>a &lt;b&gt;</title><author>b</author><link>http://x/2</link></item>"
                        "</channel></rss>",
                        "application/rss+xml");
    });
    fixture.start();

    // The stored KeyCode equals the plugin's own, which the board request depends on; after the
    // renewal further down the same request fails.
    const nlohmann::json forum = { { "forum",
                                     { { "BBSNAME", "插件论坛" },
                                       { "BBSUrl", fixture.url("/") },
                                       { "BBSpostURL", fixture.url("/plugin.php") },
                                       { "UseServerPlugin", true },
                                       { "KeyCode", gw::demo::DemoPlugin::kKeyCode } } } };
    ASSERT_EQ(gw({ "forum", "save", "-" }, forum.dump()).status, 0);
    const auto boards = gw({ "plugin-boards", "插件论坛", "--save" });
    ASSERT_EQ(boards.status, 0) << boards.err;
    EXPECT_EQ(boards.out, "charset\tUTF-8\n2\t新闻\n3\t图片\n");
    // The forum was saved without a charset or boards, so finding them here shows that --save
    // wrote the plugin's answer to the store.
    const auto shown = nlohmann::json::parse(gw({ "forum", "show", "插件论坛" }).out);
    EXPECT_EQ(shown["forum"]["BBSCharSet"], "UTF-8");
    EXPECT_EQ(shown["boards"].size(), 2u) << shown.dump();

    // A new key code: the plugin no longer answers until its script is changed.
    const auto renewed = gw({ "keycode", "插件论坛", "--renew" });
    ASSERT_EQ(renewed.status, 0);
    // 30 key characters and the line end make 31.
    EXPECT_EQ(renewed.out.size(), 31u);
    EXPECT_NE(renewed.out, std::string(gw::demo::DemoPlugin::kKeyCode) + "\n");
    EXPECT_EQ(gw({ "keycode", "插件论坛" }).out, renewed.out);
    EXPECT_EQ(gw({ "plugin-boards", "插件论坛" }).status, 1);
    EXPECT_EQ(gw({ "plugin-boards", "没有" }).status, 1);

    EXPECT_EQ(gw({ "version" }).status, 1); // nothing set to ask
    ASSERT_EQ(gw({ "settings", "set", "Update.VersionURL", fixture.url("/version.php") }).status, 0);
    const auto version = gw({ "version" });
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "installed\t0.1.0.0\noffered\t0.2.0.0\nnewer\tyes\n");
    EXPECT_EQ(asked, "ver=0100&meta=BE");
    offered = "0.0.10.0";
    EXPECT_EQ(gw({ "version" }).out, "installed\t0.1.0.0\noffered\t0.0.10.0\nnewer\tno\n");

    EXPECT_EQ(gw({ "news" }).status, 1);
    ASSERT_EQ(gw({ "settings", "set", "Collector.NewsFeed", fixture.url("/feed.xml") }).status, 0);
    EXPECT_EQ(gw({ "news" }).out, "新规则发布\t管理员\thttp://x/1\na <b>\tb\thttp://x/2\n");
}

} // namespace
