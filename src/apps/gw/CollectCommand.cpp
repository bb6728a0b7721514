#include "AutomaticRun.h"
#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/collect/run/ArticleWords.h"
#include "core/collect/run/CollectionRun.h"
#include "core/store/Database.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace gw::cli {

namespace {

// Shared by the signal handler and the wait loop; being process-wide, it is cleared before each
// run.
std::atomic<bool> g_interrupted { false };

void onInterrupt(int)
{
    g_interrupted = true;
}

} // namespace

constexpr std::string_view kCollectUsage
    = "gw collect RULE [--pages N] [--threads N] [--delay S] [--reverse] [--forum NAME --board NAME]\n"
      "  Runs the rule titled RULE: walks its list pages, collects every new article and posts it to\n"
      "  the rule's target forum. One line per article status change, a summary at the end.\n"
      "  Ctrl-C stops the run cleanly. Exit status 1 when an article failed or was left undecided, or\n"
      "  the run was stopped.\n"
      "  --pages N      walk at most N list pages (default: all)\n"
      "  --threads N    workers per page (default: the ThreadMax setting)\n"
      "  --delay S      seconds to wait before each post (one worker then runs)\n"
      "  --reverse      collect each page's articles bottom up\n"
      "  --forum NAME --board NAME   post to this forum and board instead of the rule's\n";

bool runCollection(const std::string& rule, int pages, int threads, int delay, bool reverse, const std::string& forum,
                   const std::string& board, collect::RunTally& tally)
{
    store::Database db;
    tasks::LoopDispatcher ui;
    collect::CollectionOptions options;
    options.threadMax = threads;
    options.postDelay = delay;
    options.reverse = reverse;
    options.redirectForum = forum;
    options.redirectBoard = board;
    options.maxPages = pages;
    collect::CollectionRun run(ui, db, rule, options);
    if (!run.load())
        throw std::runtime_error(run.error);

    std::map<std::pair<int, int>, std::string> titles;
    const auto print = [&](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    };
    run.onPage = [&](int page, const std::vector<collect::LinkList::Link>& articles) {
        print("# page " + std::to_string(page) + ": " + std::to_string(articles.size()) + " articles\n");
        for (std::size_t row = 0; row < articles.size(); ++row)
            titles[{ page, static_cast<int>(row) }] = articles[row].text;
        tally.found(static_cast<int>(articles.size()));
    };
    const auto line = [&](int page, int row, const std::string& words) {
        print("[page " + std::to_string(page) + "] " + titles[{ page, row }] + " — " + words + "\n");
    };
    run.onArticleProgress = [&](int page, int row, const collect::ArticleProgress& progress) {
        line(page, row, collect::wordsFor(progress, outputLanguage()));
    };
    run.onArticleEnded = [&](int page, int row, const collect::ArticleReport& report) {
        line(page, row, collect::wordsFor(report, outputLanguage()));
        titles.erase({ page, row }); // a long run keeps only the articles at work
        tally.ended(report);
    };
    run.onListStatus = [&](const std::string& status) {
        if (status == "本站规则中没有设置列表分页！")
            print(status + "\n");
    };
    run.onEmptyPage = [&](int page) {
        print("# page " + std::to_string(page) + ": no links\n");
        return false;
    };

    bool stopped = false;
    g_interrupted = false;
    auto previous = std::signal(SIGINT, onInterrupt);
    run.start();
    while (!run.finished()) {
        // Once stopping, the run's own calls finish it: waiting on the interrupt again would spin.
        ui.runUntil([&] { return run.finished() || (g_interrupted && !stopped); }, std::chrono::milliseconds(200));
        if (g_interrupted && !stopped) {
            stopped = true;
            print("停止\n");
            run.stop();
        }
    }
    std::signal(SIGINT, previous);
    print("queued " + std::to_string(tally.found()) + ", posted " + std::to_string(tally.posted()) + ", skipped "
          + std::to_string(tally.skipped()) + ", failed " + std::to_string(tally.failed()) + ", undecided "
          + std::to_string(tally.undecided()) + "\n");
    return !stopped;
}

int runCollect(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--reverse" }, { "--pages", "--threads", "--delay", "--forum", "--board" });
    arguments.expectPositional(1);
    if (arguments.has("--forum") != arguments.has("--board"))
        throw UsageError("--forum and --board go together");
    store::Home::ensure();
    store::Settings settings;
    store::loadOptions(settings, store::Home::settingsPath());
    const int threads = static_cast<int>(
        arguments.number("--threads").value_or(static_cast<unsigned>(std::max(1, settings.threadMax))));
    const int delay = static_cast<int>(
        arguments.number("--delay").value_or(static_cast<unsigned>(std::max(0, settings.postDelay))));
    collect::RunTally tally;
    const bool normal
        = runCollection(arguments.positional()[0], static_cast<int>(arguments.number("--pages").value_or(0)), threads,
                        delay, arguments.has("--reverse"), arguments.value("--forum").value_or(""),
                        arguments.value("--board").value_or(""), tally);
    return normal && tally.failed() == 0 && tally.undecided() == 0 ? 0 : 1;
}

const Command collectCommand { "collect", "run a rule: collect its articles and post them", kCollectUsage, runCollect };

} // namespace gw::cli
