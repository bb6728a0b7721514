// One article page through the charset conversion and the whole extraction of a rule.
#include "BenchData.h"
#include "core/charset/Charset.h"
#include "core/collect/article/ArticleExtractor.h"
#include "core/text/ReplacementList.h"

#include <benchmark/benchmark.h>

namespace {

// The markers have to match what articlePageGbk writes, as the title and the body are cut out
// between them.
gw::model::Rule benchRule()
{
    gw::model::Rule rule;
    rule.titleStart = "<h1>";
    rule.titleEnd = "</h1>";
    rule.bodyStart = "<!--正文开始-->";
    rule.bodyEnd = "<!--正文结束-->";
    rule.clearTags = "[frTD,frTR,frDIV,frTable,frTBODY]";
    rule.bodyFormat = 0;
    // Each call takes the list so far and returns it with one more entry. The group keeps the
    // number, so "相关链接7" becomes "链接7".
    std::string replacements = gw::text::setReplacement("", "相关链接(\\d+)", "链接$1");
    replacements = gw::text::setReplacement(replacements, "测试", "基准");
    replacements = gw::text::setReplacement(replacements, "\\s+</p>", "</p>");
    rule.bodyReplacements = replacements;
    return rule;
}

// Mixes items that match the generated page with ones that do not: "<div class=ad>" stands in ten
// paragraphs, while "[转载]" occurs nowhere in it.
gw::model::ProcessingItems benchItems()
{
    return {
        { .name = "r1", .start = "记者", .end = "记者", .mode = 0, .action = 0, .scope = 1 },
        { .name = "r2", .start = "文章", .end = "文章", .mode = 0, .action = 0, .scope = 0 },
        { .name = "i1", .start = "[转载]", .mode = 0, .action = 1, .scope = 0 },
        { .name = "d1", .start = "<div class=ad>", .end = "</div>", .action = 2, .scope = 1 },
        { .name = "d2", .start = "版权", .literal = true, .action = 2, .scope = 1 },
        { .name = "q1", .start = "<span class=src>", .end = "</span>", .action = 3, .fieldName = "from" },
    };
}

void extraction(benchmark::State& state)
{
    // Built once outside the loop, so generating the page is not timed.
    const std::string page = gw::bench::articlePageGbk(150 * 1024);
    const auto rule = benchRule();
    const auto items = benchItems();
    const gw::model::FormFields fields = { { 0, "from", "", 2, 0 } };
    for (auto _ : state) {
        // The conversion from GBK is inside the loop and counts towards the time. A new extractor
        // and new filled fields keep one round's results out of the next.
        gw::collect::ArticleExtractor extractor(gw::charset::toLocal(page, "GBK"), rule);
        extractor.pageUrl = "http://site.example/news/1.html";
        gw::model::FormFields filled;
        extractor.process(items, fields, filled);
        benchmark::DoNotOptimize(extractor.body);
    }
    // Throughput is counted in GBK bytes of the page, before conversion.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(extraction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Goes through runPageBenchmarks instead of the library's own main, so the heap is set up first.
int main(int argc, char** argv)
{
    return gw::bench::runPageBenchmarks(argc, argv);
}
