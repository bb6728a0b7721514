// The duplicate test and history inserts on a real SQLite file of 10 000 to 1 000 000 rows, and
// on a PostgreSQL server of the bench cluster when there is one (GW_BENCH_PG_URL).
#include "ServerDatabase.h"
#include "core/store/Database.h"
#include "core/store/History.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

// The process number keeps two benchmark programs running at once from sharing files; within one
// process each call gives the same folder.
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

// One database per size and backend, filled once in a single transaction.
gw::store::Database& historyWith(std::int64_t rows, bool server = false)
{
    // The library calls a benchmark function several times, for calibration and repetitions, so
    // the filled databases are kept for the life of the process. Returned references stay valid as
    // the map grows, because the map holds pointers.
    static std::map<std::pair<std::int64_t, bool>, std::unique_ptr<gw::store::Database>> databases;
    auto& db = databases[{ rows, server }];
    if (!db) {
        std::filesystem::path location;
        if (server) {
            location = gw::bench::freshServerDatabase("gwbench_history_" + std::to_string(rows));
        } else {
            location = benchFolder() / ("history-" + std::to_string(rows) + ".db");
            // A file left by an earlier process with the same number would otherwise add its rows
            // to the count.
            std::filesystem::remove(location);
        }
        db = std::make_unique<gw::store::Database>(location);
        gw::store::Transaction transaction(*db);
        gw::store::Statement insert(
            *db,
            "INSERT INTO HistoryInfo (SiteID, URL, Title, Content, Attached, FdateTemp) VALUES (1, ?, 't', 'c', 0, "
            "'2026-12-14 12:00:00')");
        for (std::int64_t i = 0; i < rows; ++i) {
            // The statement is prepared once and reused; it has to be reset before it takes the
            // next address.
            insert.reset();
            insert.bind(1, address(i));
            insert.run();
        }
        transaction.commit();
    }
    return *db;
}

// Draws only from 0 to rows - 1, the numbers that were filled in, so each lookup finds its row.
// The fixed seed repeats the same sequence in every run.
void historyExistsHit(benchmark::State& state)
{
    gw::store::History history(historyWith(state.range(0), state.range(1) != 0));
    std::mt19937_64 random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.contains(
            address(static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(state.range(0))))));
}

void historyExistsMiss(benchmark::State& state)
{
    gw::store::History history(historyWith(state.range(0), state.range(1) != 0));
    // The filled numbers end at rows - 1, so counting up from rows asks for addresses that were
    // not filled in.
    std::int64_t n = state.range(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(history.contains(address(n++)));
}

void addHistory(benchmark::State& state)
{
    gw::store::History history(historyWith(10000, state.range(0) != 0));
    // Starts far above the 0 to 9999 filled in, so the new addresses do not collide with those
    // rows.
    std::int64_t n = 1'000'000'000;
    for (auto _ : state)
        history.add(2, address(n++), false, "<p>正文</p>", "标题");
    state.SetItemsProcessed(state.iterations());
}

// Second argument: 0 the file, 1 the server.
void sizes(benchmark::internal::Benchmark* bench)
{
    // Gives three sizes on the file, and the block below adds two on the server: { 10000, 1 } is
    // 10 000 rows there.
    for (const std::int64_t rows : { 10000, 100000, 1000000 })
        bench->Args({ rows, 0 });
    // Filling a server row by row is slow; a million rows would take minutes.
    if (gw::bench::benchCluster()) {
        for (const std::int64_t rows : { 10000, 100000 })
            bench->Args({ rows, 1 });
    }
}

BENCHMARK(historyExistsHit)->Apply(sizes)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(historyExistsMiss)->Apply(sizes)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(addHistory)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        // The single argument here is the backend, 0 or 1, and not a row count: addHistory uses 10
        // 000 rows either way.
        bench->Arg(0);
        if (gw::bench::benchCluster())
            bench->Arg(1);
    })
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
