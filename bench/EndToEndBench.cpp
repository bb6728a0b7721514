// The whole road in two processes: this one serves the grown site and the demo forum on
// 127.0.0.1, a child "gw collect" collects and posts every article. Reports articles posted
// per second, the collector's peak resident memory and the CPU the servers took meanwhile,
// for the median of a few runs per thread count.
#include "DemoSites.h"
#include "DemoStore.h"
#include "LargeSite.h"
#include "core/forum/AccountLogin.h"
#include "core/store/DM_DB.h"
#include "core/store/Home.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kRule = "大站规则";

struct Options
{
    std::string gw = GW_BINARY;
    int pages = 50;
    int perPage = 20;
    std::vector<int> threads = { 1, 4, 10 };
    int repeat = 3; // runs per thread count; the median one is reported
    bool show = false;
    bool small = false; // half-kilobyte articles without pictures: the fixed cost per article
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--gw") {
            options.gw = value;
        } else if (name == "--pages") {
            options.pages = std::stoi(value);
        } else if (name == "--per-page") {
            options.perPage = std::stoi(value);
        } else if (name == "--repeat") {
            options.repeat = std::max(1, std::stoi(value));
        } else if (name == "--small") {
            options.small = value == "1";
        } else if (name == "--show") {
            options.show = value == "1";
        } else if (name == "--threads") {
            options.threads.clear();
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');)
                options.threads.push_back(std::stoi(item));
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    return options;
}

struct RunResult
{
    double seconds = 0;
    long peakKiB = 0;
    double collectorCpu = 0;
    double serverCpu = 0;
    int exitCode = -1;
};

double cpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

RunResult runCollector(const Options& options, int threads)
{
    const std::string threadArg = std::to_string(threads);
    std::vector<char*> argv
        = { const_cast<char*>(options.gw.c_str()), const_cast<char*>("collect"),         const_cast<char*>(kRule),
            const_cast<char*>("--threads"),        const_cast<char*>(threadArg.c_str()), nullptr };
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start gw collect");
    if (child == 0) {
        if (!options.show) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    RunResult result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    result.peakKiB = usage.ru_maxrss;
    result.collectorCpu = cpuSeconds(usage);
    result.serverCpu = cpuSeconds(after) - cpuSeconds(before);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct Measured
{
    RunResult run;
    int posted = 0;
    bool complete = false;
    double rate() const { return posted / run.seconds; }
};

// One collection in a fresh home against fresh servers: nothing is in the history yet.
Measured measure(const Options& options, int threads)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary home");
    ::setenv("GW_HOME", pattern.c_str(), 1);
    gw::store::Home::ensure();

    Measured measured;
    {
        gw::demo::FixtureServer server;
        gw::bench::LargeSite site(server, options.pages, options.perPage, options.small);
        gw::demo::DemoForum forum(server);
        server.start();
        {
            gw::store::TDM_DB db;
            const int forumId = gw::demo::StoreDemoForum(db, server.url("/forum"));
            gw::bench::StoreLargeSiteRule(db, forumId, server.url(""), kRule);
            gw::forum::LoginAccounts(db, db.GetBBSConfig("演示论坛", false), { "alice", "bob" },
                                     gw::forum::LoginVariant::Collector, {});
        }
        measured.run = runCollector(options, threads);
        measured.posted = static_cast<int>(forum.posts().size());
        measured.complete = measured.run.exitCode == 0 && measured.posted == site.articles();
    }
    std::filesystem::remove_all(pattern);
    return measured;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        std::printf("%-8s %9s %9s %11s %10s %12s %12s %12s %14s\n", "threads", "articles", "seconds", "articles/s",
                    "peak MiB", "gw cpu s", "cpu ms/art.", "servers cpu s", "runs (art./s)");
        for (const int threads : options.threads) {
            std::vector<Measured> runs;
            for (int r = 0; r < options.repeat; ++r)
                runs.push_back(measure(options, threads));
            // This machine's speed wanders from run to run: the median run and the spread.
            std::sort(runs.begin(), runs.end(),
                      [](const Measured& a, const Measured& b) { return a.rate() < b.rate(); });
            const Measured& median = runs[runs.size() / 2];
            const std::string spread = std::to_string(std::lround(runs.front().rate())) + "-"
                + std::to_string(std::lround(runs.back().rate()));
            const bool complete = std::all_of(runs.begin(), runs.end(), [](const Measured& m) { return m.complete; });
            const double perArticle = median.posted > 0 ? 1000.0 * median.run.collectorCpu / median.posted : 0;
            std::printf("%-8d %9d %9.2f %11.1f %10.1f %12.2f %12.2f %12.2f %14s%s\n", threads, median.posted,
                        median.run.seconds, median.rate(), static_cast<double>(median.run.peakKiB) / 1024.0,
                        median.run.collectorCpu, perArticle, median.run.serverCpu, spread.c_str(),
                        complete ? "" : "  (incomplete run)");
            std::fflush(stdout);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bench_EndToEnd: " << error.what() << "\n";
        return 1;
    }
}
