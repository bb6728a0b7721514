// One article page through the charset conversion and the whole extraction of a rule.
#include "BenchData.h"
#include "core/charset/Charset.h"
#include "core/collect/article/AdesPagePas.h"
#include "core/text/ReplacementList.h"

#include <benchmark/benchmark.h>

namespace {

// The title and body markers are the ones ArticlePageGbk writes, so the extraction finds real text
// to work on. Each setReplacement call receives the string returned by the one before, and the
// last result carries all the patterns. The first pattern keeps the number through its group:
// "相关链接7" becomes "链接7".
gw::text::TSiteInfo benchRule()
{
    gw::text::TSiteInfo rule;
    rule.CTitleStart = "<h1>";
    rule.CTitleEnd = "</h1>";
    rule.CTextStart = "<!--正文开始-->";
    rule.CTextEnd = "<!--正文结束-->";
    rule.ClearTagOptions = "[frTD,frTR,frDIV,frTable,frTBODY]";
    rule.CArticalUBBCode = 0;
    std::string replacements = gw::text::setReplacement("", "相关链接(\\d+)", "链接$1");
    replacements = gw::text::setReplacement(replacements, "测试", "基准");
    replacements = gw::text::setReplacement(replacements, "\\s+</p>", "</p>");
    rule.CContentRegReplace = replacements;
    return rule;
}

// Most markers occur in the generated page, for example "记者" in the filler sentences. "[转载]" does
// not, so one item is run without a match. The name "from" in q1 is also the name of the field
// handed to Process.
gw::text::TUserResInfos benchItems()
{
    return {
        { .Name = "r1", .StartStr = "记者", .EndStr = "记者", .EType = 0, .ComputeType = 0, .FanWei = 1 },
        { .Name = "r2", .StartStr = "文章", .EndStr = "文章", .EType = 0, .ComputeType = 0, .FanWei = 0 },
        { .Name = "i1", .StartStr = "[转载]", .EType = 0, .ComputeType = 1, .FanWei = 0 },
        { .Name = "d1", .StartStr = "<div class=ad>", .EndStr = "</div>", .ComputeType = 2, .FanWei = 1 },
        { .Name = "d2", .StartStr = "版权", .ConstStr = true, .ComputeType = 2, .FanWei = 1 },
        { .Name = "q1", .StartStr = "<span class=src>", .EndStr = "</span>", .ComputeType = 3, .ValueN = "from" },
    };
}

void Extraction(benchmark::State& state)
{
    // Built once outside the timed loop. The charset conversion stands inside it, so it is part of
    // the measured time, and the throughput below counts GBK input bytes.
    const std::string page = gw::bench::ArticlePageGbk(150 * 1024);
    const auto rule = benchRule();
    const auto items = benchItems();
    const gw::forum::TPostInfo fields = { { 0, "from", "", 2, 0 } };
    for (auto _ : state) {
        gw::collect::TAdesPagePas extractor(gw::charset::ToLocal(page, "GBK"), rule);
        extractor.PageURL = "http://site.example/news/1.html";
        gw::forum::TPostInfo filled;
        extractor.Process(items, fields, filled);
        benchmark::DoNotOptimize(extractor.Body);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(Extraction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return gw::bench::RunPageBenchmarks(argc, argv);
}
