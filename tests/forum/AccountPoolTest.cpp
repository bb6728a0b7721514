#include "core/forum/AccountPool.h"
#include "../store/TempHome.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"

#include <gtest/gtest.h>

using namespace gw::forum;

namespace {

class Accounts : public testing::Test
{
protected:
    std::string next(AccountPool& pool)
    {
        std::string reason;
        const auto account = pool.acquire(
            m_db, {}, [this](const std::string& text) { m_said.push_back(text); }, reason);
        return account ? account->userName : "none: " + reason;
    }

    TempHome m_home;
    std::filesystem::path m_path = gw::store::Home::ensure();
    gw::store::Database m_db;
    std::vector<std::string> m_said;
    gw::model::Accounts m_accounts { { 1, "a", "", "sid=a", 1 },
                                     { 2, "b", "", "sid=b", 1 },
                                     { 3, "guest", "", "", 1 } };
};

TEST_F(Accounts, TakeTurnsAndNeverPostAsGuests)
{
    AccountPool pool({ .id = 1 }, m_accounts);
    EXPECT_EQ(next(pool), "a");
    EXPECT_EQ(next(pool), "b"); // "a" is out posting
    pool.release("a", AccountPool::Outcome::Posted);
    pool.release("b", AccountPool::Outcome::Other);
    EXPECT_EQ(next(pool), "a"); // rested longest
    pool.release("a", AccountPool::Outcome::Posted);
    EXPECT_NE(std::find(m_said.begin(), m_said.end(), "用户：guest 未登录，不用它发帖"), m_said.end());

    AccountPool nobody({ .id = 1 }, { { 3, "guest", "", "", 1 } });
    EXPECT_EQ(next(nobody), "none: 没有已登录的账号");
}

TEST_F(Accounts, KeepTheDailyQuotaAndTheIntervalAcrossRuns)
{
    gw::store::Database history;
    gw::store::PostLog(history).settle(gw::store::PostLog(history).addIntent(1, "http://s/1", "t", 1, "3", "a"),
                                       gw::store::PostState::Done, "");
    gw::store::PostLog(history).settle(gw::store::PostLog(history).addIntent(1, "http://s/2", "t", 1, "3", "b"),
                                       gw::store::PostState::Refused, "no");
    AccountPool pool({ .id = 1, .dailyQuota = 1 }, m_accounts);
    pool.loadUse(history);
    EXPECT_EQ(next(pool), "b"); // "a" posted its one post today
    pool.release("b", AccountPool::Outcome::Posted);
    EXPECT_EQ(next(pool), "none: 所有账号今日发帖数已满");

    // A refusal for posting too fast: the account rests as long as the forum said, and so do the
    // others after their next post.
    AccountPool paced({ .id = 1 }, { m_accounts[0], m_accounts[1] });
    EXPECT_EQ(next(paced), "a");
    paced.release("a", AccountPool::Outcome::TooFast, 1);
    EXPECT_EQ(next(paced), "b");
    paced.release("b", AccountPool::Outcome::Posted);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(next(paced), "a");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

} // namespace
