// Automatic article extraction on the article-body benchmark: every page of BENCHMARK_DIR/html
// read as a page that comes without a rule, its article found, the time per page measured.
// Writes {id: text} to RESULTS.json for bench/extraction_score.py and prints the median and
// slowest time per page.
#include "core/charset/Charset.h"
#include "core/html/ArticleFinder.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string gunzip(const std::filesystem::path& file)
{
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in)
        return {};
    std::string out;
    char buffer[65536];
    for (int read = 0; (read = gzread(in, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(read));
    gzclose(in);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_AutoExtraction BENCHMARK_DIR RESULTS.json\n");
        return 2;
    }
    nlohmann::json results = nlohmann::json::object();
    std::vector<double> times;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(argv[1]) / "html")) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".html.gz"))
            continue;
        const std::string page = gunzip(entry.path());
        // The best of three runs: the machine's other work is not the extractor's.
        double best = 1e9;
        gw::html::FoundArticle found;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            found = gw::html::findArticle(gw::charset::toLocal(page, gw::charset::declaredOrLikelyCharset(page)));
            best = std::min(
                best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        times.push_back(best);
        results[name.substr(0, name.size() - 8)] = found.text;
    }
    std::ofstream(argv[2]) << results.dump();
    std::sort(times.begin(), times.end());
    if (times.empty())
        return 1;
    std::printf("pages %zu, median %.2f ms, 90th %.2f ms, slowest %.2f ms per page\n", times.size(),
                times[times.size() / 2], times[times.size() * 9 / 10], times.back());
    return 0;
}
