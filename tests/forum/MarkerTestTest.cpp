/*
 * Feeds markerTest pairs of markers and answers and compares the verdict: one marker line found in
 * the answer is enough, and blank markers or a blank answer pass.
 */
#include "core/forum/MarkerTest.h"

#include <gtest/gtest.h>

using gw::forum::markerTest;

TEST(MarkerTest, JudgesAnswersByMarkerLines)
{
    // The leading space of " done" belongs to the marker, so "alldone" fails.
    const struct
    {
        const char* markers;
        const char* answer;
        bool success;
    } cases[] = {
        { "", "anything", true },
        { " \r\n ", "anything", true },
        { "发帖成功\r\n", "<p>失败</p>", false },
        { "发帖成功\r\n", "<p>发帖成功，返回</p>", true },
        { "ok\r\n\r\nthanks", "thanks!", true },
        { "成功", " \r\n\t", true },
        { "成功", "", true },
        { " done", "all done", true },
        { " done", "alldone", false },
        { "OK", "ok", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(markerTest(c.markers, c.answer), c.success) << c.markers << " / " << c.answer;
}
