#include "core/collect/run/RunSchedule.h"
#include "core/store/StoreError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using gw::collect::RunSchedule;

// A rule runs when its time has come, not before; the plan and the last start survive a restart
// (the file), and a rule taken off leaves nothing behind.
TEST(RunSchedule, RulesComeDueByTheirIntervalAndTheFileKeepsThem)
{
    const auto file = std::filesystem::temp_directory_path() / ("gw_schedule_" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(file);
    EXPECT_TRUE(RunSchedule::load(file).entries().empty());

    RunSchedule schedule;
    schedule.set(7, 30);
    schedule.set(9, 5);
    EXPECT_EQ(schedule.due(1000), (std::vector<int> { 7, 9 })); // never run: due at once
    schedule.started(7, 1000);
    schedule.started(9, 1000);
    EXPECT_TRUE(schedule.due(1000 + 5 * 60 - 1).empty());
    EXPECT_EQ(schedule.due(1000 + 5 * 60), (std::vector<int> { 9 }));
    EXPECT_EQ(schedule.nextStart(7, 2000), 1000 + 30 * 60);
    EXPECT_EQ(schedule.nextStart(8, 2000), 0);
    schedule.save(file);

    auto again = RunSchedule::load(file);
    ASSERT_EQ(again.entries().size(), 2u);
    EXPECT_EQ(again.entries()[0].ruleId, 7);
    EXPECT_EQ(again.entries()[0].everyMinutes, 30);
    EXPECT_EQ(again.entries()[0].lastStart, 1000);
    again.set(7, 0);
    again.set(9, 10);
    again.save(file);
    const auto last = RunSchedule::load(file);
    ASSERT_EQ(last.entries().size(), 1u);
    EXPECT_EQ(last.entries()[0].ruleId, 9);
    EXPECT_EQ(last.entries()[0].everyMinutes, 10);
    std::filesystem::remove(file);
}

// A schedule that cannot be written is said and leaves the one stored as it was.
TEST(RunSchedule, AFailedSaveKeepsTheStoredSchedule)
{
    const auto folder = std::filesystem::temp_directory_path() / ("gw_schedule_fail_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "Schedule.ini";
    RunSchedule schedule;
    schedule.set(7, 30);
    schedule.save(file);
    // The file is written beside itself first; a folder in that place makes the write fail.
    std::filesystem::create_directory(file.string() + ".tmp" + std::to_string(::getpid()));
    schedule.set(7, 0);
    EXPECT_THROW(schedule.save(file), gw::store::StoreError);
    EXPECT_EQ(RunSchedule::load(file).entries().size(), 1u);
    std::filesystem::remove_all(folder);
}
