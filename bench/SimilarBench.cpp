// The near-copy lookup on a real SQLite file of a million fingerprints of one forum: a new
// article's fingerprint looked up within 3, 7 and 11 bits, its near copy among them or not.
#include "core/store/Database.h"
#include "core/store/Fingerprints.h"
#include "core/store/Schema.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

// Must match the ForumID that the INSERT below writes as a literal 1.
constexpr std::int64_t kForum = 1;

// Builds the database for a row count on first use and keeps it until the process ends, so the
// three bit widths share one file and the million rows are inserted once.
gw::store::Database& fingerprintsWith(std::int64_t rows)
{
    static std::map<std::int64_t, std::unique_ptr<gw::store::Database>> databases;
    auto& db = databases[rows];
    if (!db) {
        const auto folder = std::filesystem::temp_directory_path() / ("gw-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto location = folder / ("fingerprints-" + std::to_string(rows) + ".db");
        std::filesystem::remove(location);
        db = std::make_unique<gw::store::Database>(location);
        // A fixed seed gives the same fingerprints in every run, which keeps results comparable.
        std::mt19937_64 random(7);
        // One transaction for all rows; otherwise SQLite would commit each insert by itself, which
        // takes far longer.
        gw::store::Transaction transaction(*db);
        gw::store::Statement insert(*db,
                                    "INSERT INTO Fingerprint (SiteID, ForumID, BoardID, URL, Title, Band0, Band1, "
                                    "Band2, Band3, Body, FdateTemp) VALUES (1, 1, '2', ?, 't', ?, ?, ?, ?, "
                                    "'body', '2027-01-01 12:00:00')");
        for (std::int64_t i = 0; i < rows; ++i) {
            const std::uint64_t hash = random();
            insert.reset();
            // The hash is cut into four 16-bit bands, lowest first: 0x1111222233334444 gives Band0
            // 0x4444, Band1 0x3333, Band2 0x2222 and Band3 0x1111.
            insert.bindAll("http://site.example/" + std::to_string(i), static_cast<int>(hash & 0xFFFF),
                           static_cast<int>((hash >> 16) & 0xFFFF), static_cast<int>((hash >> 32) & 0xFFFF),
                           static_cast<int>((hash >> 48) & 0xFFFF));
            insert.run();
        }
        transaction.commit();
    }
    return *db;
}

void nearCopyLookup(benchmark::State& state)
{
    gw::store::Fingerprints prints(fingerprintsWith(state.range(0)));
    const int bits = static_cast<int>(state.range(1));
    // Another seed than the stored rows have, but the same for each combination, so all of them
    // look up the same sequence of fingerprints.
    std::mt19937_64 random(11);
    std::size_t found = 0;
    for (auto _ : state) {
        // All stored rows carry a later time than the one passed here.
        const auto near = prints.near(kForum, random(), bits, "2026-12-25 00:00:00");
        found += near.size();
        benchmark::DoNotOptimize(near);
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
// Two sizes times three widths make six runs. The fixed count of iterations makes the average of
// found cover the same 2000 lookups in each.
BENCHMARK(nearCopyLookup)
    ->ArgsProduct({ { 10000, 1000000 }, { 3, 7, 11 } })
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
