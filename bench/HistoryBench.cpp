// The duplicate test and history inserts on a real SQLite file of 10 000 to 1 000 000 rows.
#include "core/store/DM_history.h"
#include "core/store/Database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

std::filesystem::path benchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("gw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::string address(std::int64_t n)
{
    return "http://site.example/news/2026/12/" + std::to_string(n) + ".html";
}

// One database per size, filled once in a single transaction.
gw::store::TDM_history& historyWith(std::int64_t rows)
{
    static std::map<std::int64_t, std::unique_ptr<gw::store::TDM_history>> databases;
    auto& db = databases[rows];
    if (!db) {
        const auto file = benchFolder() / ("history-" + std::to_string(rows) + ".db");
        std::filesystem::remove(file);
        db = std::make_unique<gw::store::TDM_history>(file);
        gw::store::Transaction transaction(db->database());
        gw::store::Statement insert(
            db->database(),
            "INSERT INTO HistoryInfo (SiteID, URL, Title, Content, Attached, FdateTemp) VALUES (1, ?, 't', 'c', 0, "
            "'2026-12-14 12:00:00')");
        for (std::int64_t i = 0; i < rows; ++i) {
            insert.reset();
            insert.bind(1, address(i));
            insert.run();
        }
        transaction.commit();
    }
    return *db;
}

void HistoryExistsHit(benchmark::State& state)
{
    auto& history = historyWith(state.range(0));
    std::mt19937_64 random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.HistoryExists(
            address(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(state.range(0))))));
}

void HistoryExistsMiss(benchmark::State& state)
{
    auto& history = historyWith(state.range(0));
    std::int64_t n = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.HistoryExists(address(n++)));
}

void AddHistory(benchmark::State& state)
{
    auto& history = historyWith(10000);
    std::int64_t n = 1'000'000'000;
    for (auto _ : state)
        history.AddHistory(2, address(n++), false, "<p>正文</p>", "标题");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(HistoryExistsHit)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(HistoryExistsMiss)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(AddHistory)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
