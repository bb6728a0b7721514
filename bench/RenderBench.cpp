// Rendering pages whose scripts fill them with a headless chromium: the browser's start-up, pages
// per second in one tab and in four at once, and the memory of the browser and its helpers.
// Prints a table; needs chromium.
#include "FixtureServer.h"
#include "core/net/Browser.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The proportional set size (shared pages divided among their users) of every process whose
// command line names the profile, in MiB.
double browserMemory(const std::filesystem::path& profile)
{
    // Sums the Pss rows, which the kernel gives in kB, hence the division by 1024 at the end.
    double kib = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        // Only the all-digit names under /proc are processes.
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The arguments are separated by NUL bytes, so the whole file is read at once and searched
        // as one string. A process that has ended meanwhile gives an empty line and is skipped.
        std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
        const std::string line { std::istreambuf_iterator<char>(cmdline), std::istreambuf_iterator<char>() };
        if (line.find(profile.string()) == std::string::npos)
            continue;
        std::ifstream status(entry.path() / "smaps_rollup");
        for (std::string row; std::getline(status, row);) {
            // The colon keeps rows such as Pss_Anon out of the sum; stod skips the padding and
            // stops before the unit.
            if (row.starts_with("Pss:"))
                kib += std::stod(row.substr(4));
        }
    }
    return kib / 1024;
}

} // namespace

int main()
{
    gw::demo::FixtureServer fixture;
    // The page arrives empty and its script fetches the text, so a render that does not wait for
    // scripts would see nothing. The element with the id done is appended last: once it exists,
    // title and body are filled.
    fixture.server().Get(R"(/page(\d+)\.html)", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(
            "<html><body><h1></h1><div id=\"body\"></div><script>"
            "fetch('data?id="
                + std::string(req.matches[1])
                + "').then(function (r) { return r.text(); })"
                  ".then(function (t) { document.querySelector('h1').textContent = 'Page "
                + std::string(req.matches[1])
                + "';"
                  "document.getElementById('body').innerHTML = t; var d = document.createElement('i'); d.id = 'done';"
                  "document.body.appendChild(d); });</script></body></html>",
            "text/html; charset=utf-8");
    });
    // The query is not part of the path a route is matched with, so this answers data?id=7 as
    // well.
    fixture.server().Get("/data", [](const httplib::Request&, httplib::Response& res) {
        std::string body;
        for (int i = 0; i < 20; ++i)
            body += "<p>由脚本填入的一段正文，约一百个字节的内容，用来模拟文章。</p>";
        res.set_content(body, "text/html; charset=utf-8");
    });
    fixture.start();

    const auto started = Clock::now();
    gw::net::Browser browser({});
    const double startup = seconds(Clock::now() - started);
    std::printf("start-up: %.2f s (to the first answer over the pipe)\n", startup);

    // Renders count pages one after the other, waiting up to 20 seconds for each. A failed page is
    // only reported on stderr and still counts in the pages per second.
    const auto render = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            const auto page = browser.render(
                { fixture.url("/page" + std::to_string(i) + ".html"), {}, "#done", std::chrono::seconds(20) });
            if (!page.ok)
                std::fprintf(stderr, "page %d: %s\n", i, page.error.c_str());
        }
    };
    // Pages 0 to 4 are outside the numbers used below, which start at 1000.
    render(0, 5); // warm
    for (const int tabs : { 1, 4 }) {
        constexpr int kPages = 80;
        double peak = 0;
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        // Each thread stands for one tab and gets an equal share: 80 pages for one, 20 each for
        // four. With four, the numbers start at 1000, 2000, 3000 and 4000, so no two threads ask
        // for the same page.
        for (int t = 0; t < tabs; ++t)
            threads.emplace_back(render, 1000 * (t + 1), kPages / tabs);
        std::atomic<bool> done { false };
        // Only this thread writes peak, and it is read after the join, so it needs no lock. A peak
        // between two samples, 200 ms or more apart, goes unseen.
        std::thread sampler([&] {
            while (!done) {
                peak = std::max(peak, browserMemory(browser.profile()));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
        for (auto& thread : threads)
            thread.join();
        // Taken before the sampler is joined, or its last sleep would count as rendering time.
        const double elapsed = seconds(Clock::now() - start);
        done = true;
        sampler.join();
        std::printf("%d tab%s: %d pages in %.2f s, %.1f pages/s, browser memory peak %.0f MiB\n", tabs,
                    tabs == 1 ? "" : "s", kPages, elapsed, kPages / elapsed, peak);
    }
    return 0;
}
