// The whole road in two processes: this one serves the grown site and the demo forum on
// 127.0.0.1, a child "gw collect" collects and posts every article. Reports articles posted
// per second, the collector's peak resident memory and the CPU the servers took meanwhile,
// for the median of a few runs per thread count.
#include "DemoSites.h"
#include "DemoStore.h"
#include "LargeSite.h"
#include "ServerDatabase.h"
#include "core/forum/AccountLogin.h"
#include "core/store/ForumStore.h"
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
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The rule is stored under this title and "gw collect" is given the same title, so both have to
// use this one constant.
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
    bool peer = true; // run the Python peer after each measured run
    bool longRun = false; // 100 000 small articles once: the rate and memory at every tenth
    bool server = false; // the data on the bench cluster's PostgreSQL (GW_BENCH_PG_URL) instead of a file
};

// Reads the arguments as name and value pairs, in order, so a later pair overrides an earlier one.
// An unknown name or a value that is not a number throws, and main turns that into exit code 1.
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
            // At least one run, because main takes the median from the list of runs without
            // testing for an empty one.
            options.repeat = std::max(1, std::stoi(value));
        } else if (name == "--small") {
            options.small = value == "1";
        } else if (name == "--server") {
            options.server = value == "1";
            if (options.server && !gw::bench::benchCluster())
                throw std::invalid_argument("--server 1 needs GW_BENCH_PG_URL (scripts/bench starts a cluster)");
        } else if (name == "--peer") {
            options.peer = value == "1";
        } else if (name == "--long") {
            options.longRun = value == "1";
            if (options.longRun) {
                // 5000 pages of 20 make the 100 000 articles. These are plain assignments, so
                // "--long 1 --threads 4" runs with four threads while "--threads 4 --long 1" runs
                // with ten.
                options.pages = 5000;
                options.perPage = 20;
                options.small = true;
                options.threads = { 10 };
                options.repeat = 1;
                options.peer = false;
            }
        } else if (name == "--show") {
            options.show = value == "1";
        } else if (name == "--threads") {
            // The list replaces the default instead of adding to it: "2,8" gives two measurements,
            // with 2 and with 8 threads.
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

// User and system time together: 2 s + 1 s and 600 000 µs + 500 000 µs give 4.1 seconds.
double cpuSeconds(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What one child process cost. The Python peer is reported in the same type, so collectorCpu then
// holds the peer's CPU time; serverCpu and the tenths are filled by runCollector alone.
struct RunResult
{
    double seconds = 0;
    long peakKiB = 0;
    double collectorCpu = 0;
    double serverCpu = 0;
    // Stays -1 when the child was ended by a signal instead of exiting by itself.
    int exitCode = -1;
    // Long mode: seconds and resident KiB when each further tenth of the articles was posted.
    std::vector<double> tenthSeconds;
    std::vector<long> tenthRssKiB;
};

// Reads the current resident size from the kernel's status file, unlike peakKiB, which is the
// maximum over the whole life. Returns 0 when the file cannot be opened or has no VmRSS line, as
// for a process that has already ended.
long residentKiB(pid_t pid)
{
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    long kib = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib;
}

// Runs a program to its end with stdout to /dev/null (or the terminal); its time and CPU.
RunResult runProgram(std::vector<std::string> args, bool show)
{
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and execv.
    // The null pointer added after the loop marks the end of the list for execv.
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + args[0]);
    if (child == 0) {
        if (!show) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves without flushing the output buffers copied
        // from the parent or running its exit handlers, and 127 then shows up as the exit code.
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    // wait4 rather than waitpid, because it also returns the resource usage of just this child.
    wait4(child, &status, 0, &usage);
    RunResult result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    result.collectorCpu = cpuSeconds(usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Starts "gw collect" on the stored rule and waits for it. The child finds its home and database
// through the environment that measure has set, so that has to happen first. In long mode the
// child's output is read through a pipe; otherwise it goes to /dev/null or the terminal.
RunResult runCollector(const Options& options, int threads, int articles)
{
    const std::string threadArg = std::to_string(threads);
    // Built before the fork: the servers are running in this process, so the child should do no
    // more than a few system calls before execv.
    std::vector<char*> argv
        = { const_cast<char*>(options.gw.c_str()), const_cast<char*>("collect"),         const_cast<char*>(kRule),
            const_cast<char*>("--threads"),        const_cast<char*>(threadArg.c_str()), nullptr };
    rusage before {};
    // The servers work inside this process, so their CPU time is the growth of its own usage
    // between here and the end of the child. The child's time is not part of RUSAGE_SELF.
    getrusage(RUSAGE_SELF, &before);
    int pipeEnds[2] = { -1, -1 };
    if (options.longRun && pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start gw collect");
    if (child == 0) {
        if (options.longRun) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
        } else if (!options.show) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    RunResult result;
    if (options.longRun) {
        // Every posted article is one status line: the time and memory at each tenth.
        close(pipeEnds[1]);
        std::FILE* lines = fdopen(pipeEnds[0], "r");
        // With 100 000 articles a sample is taken at every 10 000th post. The lower bound of 1
        // keeps the remainder below from dividing by zero when there are fewer than ten articles.
        const int tenth = std::max(1, articles / 10);
        int posted = 0;
        char line[4096];
        while (std::fgets(line, sizeof line, lines)) {
            if (!std::strstr(line, "提交完成"))
                continue;
            if (++posted % tenth == 0) {
                result.tenthSeconds.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                // The child has not been waited for yet, so its process number still belongs to it
                // and cannot name another process.
                result.tenthRssKiB.push_back(residentKiB(child));
            }
        }
        std::fclose(lines);
    }
    int status = 0;
    rusage usage {};
    // Comes after the pipe has been read to its end. Waiting first could block both sides, the
    // child on a full pipe and the parent on the child.
    wait4(child, &status, 0, &usage);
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
    // Articles the forum received per second of the child's whole run, start-up included.
    double rate() const { return posted / run.seconds; }
    // The Python peer on the same site and forum, right after.
    RunResult peer;
    // Stays -1 when no peer was run; main treats 0 and below as a failed peer.
    int peerPosted = -1;
};

// Tries the two imports in a real interpreter, so a missing Python and a missing module both give
// false.
bool peerAvailable()
{
    return std::system("/usr/bin/python3 -c 'import requests, lxml' >/dev/null 2>&1") == 0;
}

// One collection in a fresh home against fresh servers: nothing is in the history yet.
Measured measure(const Options& options, int threads)
{
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name from here
    // on.
    std::string pattern = (std::filesystem::temp_directory_path() / "gw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary home");
    ::setenv("GW_HOME", pattern.c_str(), 1);
    if (options.server)
        ::setenv("GW_DATABASE_URL", gw::bench::freshServerDatabase("gwbench_endtoend").c_str(), 1);
    // Needs GW_HOME to be set already, and comes before the first Database is opened below.
    gw::store::Home::ensure();

    Measured measured;
    {
        // This block ends before the home is removed, so the servers are gone by the time their
        // folder is deleted.
        gw::demo::FixtureServer server;
        gw::bench::LargeSite site(server, options.pages, options.perPage, options.small);
        gw::demo::DemoForum forum(server);
        server.start();
        {
            // The inner block closes this database connection before the collector starts and
            // opens the data itself.
            gw::store::Database db;
            const int forumId = gw::demo::storeDemoForum(db, server.url("/forum"));
            gw::bench::storeLargeSiteRule(db, forumId, server.url(""), kRule);
            gw::forum::loginAccounts(db, *gw::store::ForumStore(db).find(forumId), { "alice", "bob" },
                                     gw::forum::LoginVariant::Collector, {});
        }
        measured.run = runCollector(options, threads, site.articles());
        measured.posted = static_cast<int>(forum.posts().size());
        // A clean exit is not enough: the forum must also hold exactly as many posts as the site
        // has articles.
        measured.complete = measured.run.exitCode == 0 && measured.posted == site.articles();
        if (options.peer) {
            measured.peer = runProgram({ "/usr/bin/python3", GW_PEER_SCRIPT, server.url("/big/list_1.html"),
                                         server.url("/forum"), pattern + "/peer.db", std::to_string(threads) },
                                       options.show);
            // The peer posts to the same forum, so its share is the total less what the collector
            // had posted: 2000 posts after a collector run of 1000 mean 1000.
            measured.peerPosted = static_cast<int>(forum.posts().size()) - measured.posted;
        }
    }
    std::filesystem::remove_all(pattern);
    ::unsetenv("GW_DATABASE_URL");
    return measured;
}

} // namespace

// Prints the rate within each tenth, not since the start. The times are cumulative, so each row
// subtracts the one before: 10 000 articles between 20 s and 45 s are 400 per second.
void printLongRun(const Measured& run)
{
    std::printf("\n%-8s %10s %12s %10s\n", "tenth", "seconds", "articles/s", "RSS MiB");
    const int tenth = run.posted / 10;
    for (std::size_t i = 0; i < run.run.tenthSeconds.size(); ++i) {
        const double from = i == 0 ? 0 : run.run.tenthSeconds[i - 1];
        std::printf("%-8zu %10.2f %12.1f %10.1f\n", i + 1, run.run.tenthSeconds[i],
                    tenth / (run.run.tenthSeconds[i] - from), static_cast<double>(run.run.tenthRssKiB[i]) / 1024.0);
    }
    const auto& t = run.run.tenthSeconds;
    // The comparison needs all ten samples; a run that stopped early prints its rows without it. A
    // first tenth at 500 articles per second and a last one at 400 give 0.80.
    if (t.size() == 10) {
        const double first = tenth / t[0];
        const double last = tenth / (t[9] - t[8]);
        std::printf("last tenth / first tenth: %.2f (target ≥ 0.90)\n", last / first);
    }
}

int main(int argc, char** argv)
{
    try {
        Options options = parse(argc, argv);
        if (options.peer && !peerAvailable()) {
            std::fprintf(stderr, "bench_EndToEnd: no peer run (Debian's python3-requests and python3-lxml)\n");
            options.peer = false;
        }
        std::printf("%-8s %9s %9s %11s %10s %12s %12s %12s %14s\n", "threads", "articles", "seconds", "articles/s",
                    "peak MiB", "gw cpu s", "cpu ms/art.", "servers cpu s", "runs (art./s)");
        std::vector<Measured> medians;
        for (const int threads : options.threads) {
            std::vector<Measured> runs;
            for (int r = 0; r < options.repeat; ++r)
                runs.push_back(measure(options, threads));
            // This machine's speed wanders from run to run: the median run and the spread.
            std::sort(runs.begin(), runs.end(),
                      [](const Measured& a, const Measured& b) { return a.rate() < b.rate(); });
            // Three runs give index 1, the middle one; an even number gives the faster of the two
            // middle runs.
            const Measured& median = runs[runs.size() / 2];
            const std::string spread = std::to_string(std::lround(runs.front().rate())) + "-"
                + std::to_string(std::lround(runs.back().rate()));
            // Looks at all the runs, so a row is marked incomplete even when the median run itself
            // posted everything.
            const bool complete = std::all_of(runs.begin(), runs.end(), [](const Measured& m) { return m.complete; });
            const double perArticle = median.posted > 0 ? 1000.0 * median.run.collectorCpu / median.posted : 0;
            std::printf("%-8d %9d %9.2f %11.1f %10.1f %12.2f %12.2f %12.2f %14s%s\n", threads, median.posted,
                        median.run.seconds, median.rate(), static_cast<double>(median.run.peakKiB) / 1024.0,
                        median.run.collectorCpu, perArticle, median.run.serverCpu, spread.c_str(),
                        complete ? "" : "  (incomplete run)");
            std::fflush(stdout);
            // One entry per thread count, in the order of options.threads; the peer table relies
            // on that to pair the two by index.
            medians.push_back(median);
        }
        if (options.longRun && !medians.empty())
            printLongRun(medians.front());
        if (options.peer) {
            std::printf("\nPython peer (bench/peer/collect.py: requests + lxml + re, same threads), right after:\n");
            std::printf("%-8s %9s %11s %12s %14s %16s\n", "threads", "articles", "articles/s", "cpu ms/art.",
                        "gw/peer art/s", "peer/gw cpu/art.");
            for (std::size_t i = 0; i < medians.size(); ++i) {
                // The peer figures come from the run right after this median collector run; they
                // are not a median of the peer's own. In both ratio columns a value above 1
                // favours gw.
                const Measured& m = medians[i];
                if (m.peerPosted <= 0) {
                    std::printf("%-8d peer failed (exit %d)\n", options.threads[i], m.peer.exitCode);
                    continue;
                }
                const double peerRate = m.peerPosted / m.peer.seconds;
                const double peerCpu = 1000.0 * m.peer.collectorCpu / m.peerPosted;
                const double gwCpu = 1000.0 * m.run.collectorCpu / std::max(1, m.posted);
                std::printf("%-8d %9d %11.1f %12.2f %14.1f %16.1f\n", options.threads[i], m.peerPosted, peerRate,
                            peerCpu, m.rate() / peerRate, peerCpu / gwCpu);
            }
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bench_EndToEnd: " << error.what() << "\n";
        return 1;
    }
}
