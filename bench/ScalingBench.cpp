// How the cost of the text passes grows with their input: 1, 2, 4, 8 and 16 MB.
#include "BenchData.h"
#include "core/html/HtmlToUbb.h"
#include "core/text/TextOps.h"

#include <benchmark/benchmark.h>

namespace {

// Decimal megabytes: 16 of them stay under the document limit (16 MiB) that HtmlToUbb parses.
constexpr std::size_t kMB = 1000 * 1000;

void htmlToUbb(benchmark::State& state)
{
    const std::string body = gw::bench::htmlBody(static_cast<std::size_t>(state.range(0)) * kMB);
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::html::htmlToUbb(body, 0, "http://site.example/a/"));
}

void cleanTags(benchmark::State& state)
{
    const std::string body = gw::bench::htmlBody(static_cast<std::size_t>(state.range(0)) * kMB);
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::text::cleanTags(body, gw::text::frTD | gw::text::frDIV | gw::text::frFont));
}

// 1 000 matches spread over the text, the rest filler between them.
void cutAll(benchmark::State& state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * kMB;
    std::string text;
    const std::string filler(size / 1000 - 20, 'x');
    for (int i = 0; i < 1000; ++i)
        text += "<i>piece" + std::to_string(i) + "</i>" + filler;
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::text::cutAll(text, "<i>", "</i>", true, "|"));
}

// Medians of three runs: a single run of a few milliseconds is too noisy for a ratio.
BENCHMARK(htmlToUbb)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(cleanTags)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(cutAll)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return gw::bench::runPageBenchmarks(argc, argv);
}
