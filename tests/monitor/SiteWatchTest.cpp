#include "core/monitor/SiteWatch.h"
#include "../store/TempHome.h"
#include "DemoSites.h"
#include "DemoStore.h"
#include "core/forum/AccountLogin.h"
#include "core/store/Database.h"
#include "core/store/ForumStore.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/tasks/Dispatcher.h"

#include <gtest/gtest.h>

using namespace gw::monitor;

namespace {

class SiteWatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_fixture.start();
        const int forumId = gw::demo::storeDemoForum(m_db, m_fixture.url("/forum"));
        m_ruleId = gw::demo::storeDemoRule(m_db, forumId, m_fixture.url(""));
        gw::forum::loginAccounts(m_db, m_forums.findByName("演示论坛").value_or(gw::model::Forum {}),
                                 { "alice", "bob" }, gw::forum::LoginVariant::Collector, {});
    }

    // One pass over the rules; returns "row:status" lines and the last progress.
    std::vector<std::string> pass(const std::vector<int>& rules, std::pair<int, int>& progress)
    {
        std::vector<std::string> statuses;
        WatchEvents events;
        events.onSiteStatus
            = [&](int row, const std::string& status) { statuses.push_back(std::to_string(row) + ":" + status); };
        events.onSiteProgress = [&](int total, int posted) { progress = { total, posted }; };
        SiteWatch watch(m_ui, rules, events);
        watch.start(true);
        EXPECT_TRUE(m_ui.runUntil([&] { return !watch.running(); }, std::chrono::seconds(60)));
        m_ui.processEvents();
        return statuses;
    }

    TempHome m_home;
    std::filesystem::path m_homePath = gw::store::Home::ensure();
    gw::demo::FixtureServer m_fixture;
    gw::demo::DemoSource m_source { m_fixture };
    gw::demo::DemoForum m_forum { m_fixture };
    gw::store::Database m_db;
    gw::store::ForumStore m_forums { m_db };
    gw::tasks::LoopDispatcher m_ui;
    int m_ruleId = 0;
};

TEST_F(SiteWatchTest, NewArticlesOfTheFirstListPageArePostedOnceTopFirst)
{
    std::pair<int, int> progress;
    // A rule that is gone (999) is skipped without a word.
    const auto first = pass({ 999, m_ruleId }, progress);
    const auto posts = m_forum.posts();
    ASSERT_FALSE(posts.empty());
    httplib::Params fields;
    httplib::detail::parse_query_text(posts.front().body, fields);
    EXPECT_NE(fields.find("subject")->second.find("第一篇"), std::string::npos); // the top article first
    EXPECT_EQ(progress, std::make_pair(static_cast<int>(posts.size()), static_cast<int>(posts.size())));
    EXPECT_EQ(std::count(first.begin(), first.end(), "1:提交完成"), static_cast<long>(posts.size()));
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const auto& s) { return s.starts_with("0:"); }));
    // Only the first list page: the demo's second page is never visited.
    gw::store::Database history;
    EXPECT_FALSE(gw::store::History(history).contains(m_fixture.url("/news/art/5.html")));

    const auto second = pass({ m_ruleId }, progress);
    EXPECT_EQ(second, (std::vector<std::string> { std::string("0:") + SiteWatch::kNothingNew }));
    EXPECT_EQ(m_forum.posts().size(), posts.size());
}

} // namespace
