#include "core/tasks/IdlePool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using gw::tasks::IdlePool;

namespace {

TEST(IdlePool, HandsItemsToTheNextOwnerAndNeverToAForkedChild)
{
    IdlePool<std::string> pool(2);
    EXPECT_FALSE(pool.give("a"));
    EXPECT_FALSE(pool.give("b"));
    EXPECT_EQ(pool.give("c"), "a"); // full: the oldest goes back to the caller to free
    EXPECT_EQ(pool.take([](const std::string& s) { return s == "b"; }), "b");
    EXPECT_EQ(pool.take([](const std::string& s) { return s == "b"; }), std::nullopt); // in use

    const pid_t child = ::fork();
    if (child == 0) {
        // The parent's items hold its sockets and locks: a child finds none.
        const bool found = pool.take([](const std::string&) { return true; }).has_value();
        ::_exit(found ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(pool.take([](const std::string&) { return true; }), "c");

    std::vector<std::string> freed;
    EXPECT_FALSE(pool.give("d"));
    pool.close([&](std::string& s) { freed.push_back(s); });
    EXPECT_EQ(freed, std::vector<std::string> { "d" });
    EXPECT_EQ(pool.give("e"), "e"); // closed
}

} // namespace
