/*
 * Runs SiteWatch over a demo news site and posts what it finds to a demo forum, both served by one
 * local server. The setup stores the forum and a rule and logs two accounts in. The pass helper
 * then runs the watch once and gathers its status lines and last progress. The test makes two
 * passes over the same database, since the second must recognise what the first has posted.
 */
#include "core/monitor/SiteWatch.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "core/forum/AccountLogin.h"
#include "core/net/Dispatcher.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"

#include <gtest/gtest.h>

using namespace gw::monitor;

namespace {

class SiteWatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fixture.start();
        // The forum comes first because the rule needs its ID, and the logins come last because
        // they look the forum up by name in the database.
        const int forumId = gw::demo::StoreDemoForum(db, fixture.url("/forum"));
        ruleId = gw::demo::StoreDemoRule(db, forumId, fixture.url(""));
        gw::forum::LoginAccounts(db, db.GetBBSConfig("演示论坛", false), { "alice", "bob" },
                                 gw::forum::LoginVariant::Collector, {});
    }

    // One pass over the rules; returns "row:status" lines and the last progress.
    std::vector<std::string> pass(const std::vector<int>& rules, std::pair<int, int>& progress)
    {
        std::vector<std::string> statuses;
        WatchEvents events;
        // The row is the position in the list of rules, not the rule's ID: in { 999, ruleId } the
        // real rule reports as row 1.
        events.OnSiteStatus
            = [&](int row, const std::string& status) { statuses.push_back(std::to_string(row) + ":" + status); };
        events.OnSiteProgress = [&](int total, int posted) { progress = { total, posted }; };
        SiteWatch watch(ui, rules, events);
        watch.Start(true);
        EXPECT_TRUE(ui.runUntil([&] { return !watch.Running(); }, std::chrono::seconds(60)));
        // Delivers the statuses still queued while the local variables the callbacks refer to
        // exist.
        ui.processEvents();
        return statuses;
    }

    TempHome home;
    std::filesystem::path homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer fixture;
    gw::demo::DemoSource source { fixture };
    gw::demo::DemoForum forum { fixture };
    gw::store::TDM_DB db;
    gw::net::LoopDispatcher ui;
    int ruleId = 0;
};

TEST_F(SiteWatchTest, NewArticlesOfTheFirstListPageArePostedOnceTopFirst)
{
    std::pair<int, int> progress;
    // A rule that is gone (999) is skipped without a word.
    const auto first = pass({ 999, ruleId }, progress);
    const auto posts = forum.posts();
    ASSERT_FALSE(posts.empty());
    httplib::Params fields;
    httplib::detail::parse_query_text(posts.front().body, fields);
    EXPECT_NE(fields.find("subject")->second.find("第一篇"), std::string::npos); // the top article first
    EXPECT_EQ(progress, std::make_pair(static_cast<int>(posts.size()), static_cast<int>(posts.size())));
    // One completed status for each post the forum received.
    EXPECT_EQ(std::count(first.begin(), first.end(), "1:提交完成"), static_cast<long>(posts.size()));
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const auto& s) { return s.starts_with("0:"); }));
    // Only the first list page: the demo's second page is never visited.
    gw::store::TDM_history history;
    EXPECT_FALSE(history.HistoryExists(fixture.url("/news/art/5.html")));

    const auto second = pass({ ruleId }, progress);
    // The rule now stands alone in the list, so its row is 0.
    EXPECT_EQ(second, (std::vector<std::string> { std::string("0:") + SiteWatch::kNothingNew }));
    EXPECT_EQ(forum.posts().size(), posts.size());
}

} // namespace
