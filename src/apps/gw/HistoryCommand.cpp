#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Fingerprints.h"
#include "core/store/History.h"
#include "core/store/Home.h"
#include "core/store/PostLog.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"

#include <algorithm>
#include <stdexcept>

namespace gw::cli {

namespace {

// Entries per page, for the collected articles and the failed posts alike; the usage text states
// the same number.
constexpr int kPageSize = 20;

} // namespace

constexpr std::string_view kHistoryUsage
    = "gw history RULE [--page N] [--failed | --similar]\n"
      "gw history RULE --settle ID posted|not-posted\n"
      "gw history RULE --delete ID\n"
      "  Lists the articles collected by the rule titled RULE, 20 a page, oldest first: ID, date\n"
      "  and title separated by tabs.\n"
      "  --page N     page N (default 1)\n"
      "  --failed     the articles whose latest try to post failed instead, newest first: ID,\n"
      "               date, account, title, address and the forum's words (or why nothing was\n"
      "               sent), separated by tabs; a post whose end is not known (sent, but the\n"
      "               program stopped or no answer came) says \"结果不明\"\n"
      "  --similar    the articles held back because a near copy was posted to the forum lately\n"
      "               (the rule's SkipSimilar), oldest first: ID, date, title, address, the\n"
      "               earlier post's title and address, and how many fingerprint bits differ\n"
      "  --settle     what became of such a post, as the forum shows it: posted ones are not\n"
      "               collected again, not-posted ones are on the next run\n"
      "  --delete     removes the collected article ID of the rule from the history (it is\n"
      "               collected again on the next run)\n";

int runHistory(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--failed", "--similar" }, { "--page", "--settle", "--delete" });
    if (!arguments.has("--settle"))
        arguments.expectPositional(1);
    const unsigned page = arguments.number("--page").value_or(1);
    if (page == 0)
        throw UsageError("pages are counted from 1");
    store::Home::ensure();
    store::Database db;
    store::History history(db);
    store::PostLog log(db);
    const std::string& title = arguments.positional()[0];
    const int rule = store::RuleStore(db).idOf(title).value_or(0);
    if (rule == 0)
        throw std::runtime_error("no rule named \"" + title + "\"");
    std::string out;
    if (const auto remove = arguments.value("--delete")) {
        const int id = text::toId(*remove);
        // Only an article of the rule named: an ID of another rule's article is refused.
        const auto article = id > 0 ? history.find(id) : std::nullopt;
        if (!article || article->ruleId != rule)
            throw std::runtime_error("the rule \"" + title + "\" has no collected article with ID " + *remove);
        history.remove(id);
        writeStandardOutput("deleted " + *remove + "\n");
        return 0;
    }
    if (const auto settle = arguments.value("--settle")) {
        if (arguments.positional().size() != 2)
            throw UsageError("--settle takes ID and posted or not-posted");
        const std::string& outcome = arguments.positional()[1];
        if (outcome != "posted" && outcome != "not-posted")
            throw UsageError("the outcome is posted or not-posted");
        const int id = text::toId(*settle);
        const auto open = log.failures(rule, 1000000);
        const bool known = std::any_of(open.begin(), open.end(), [&](const store::PostLogEntry& e) {
            return e.id == id && (e.state == store::PostState::Open || e.state == store::PostState::Unknown);
        });
        if (!known)
            throw std::runtime_error("no post of unknown end with ID " + *settle);
        log.settle(id, outcome == "posted" ? store::PostState::Done : store::PostState::NotSent, "已核对");
        writeStandardOutput("settled " + *settle + " as " + outcome + "\n");
        return 0;
    }
    if (arguments.has("--similar")) {
        for (const auto& held : store::Fingerprints(db).heldBack(rule))
            out += std::to_string(held.id) + "\t" + held.date + "\t" + held.title + "\t" + held.url
                + "\t相似文章已发布：" + held.earlierTitle + "\t" + held.earlierUrl + "\t"
                + std::to_string(held.distance) + "\n";
        writeStandardOutput(out);
        return 0;
    }
    if (arguments.has("--failed")) {
        const auto failures = log.failures(rule, static_cast<int>(page) * kPageSize);
        for (std::size_t i = (page - 1) * kPageSize; i < failures.size(); ++i) {
            const auto& entry = failures[i];
            const std::string said = entry.state == store::PostState::Open ? std::string("结果不明")
                : entry.state == store::PostState::Unknown
                ? (entry.message.empty() ? std::string("结果不明") : "结果不明：" + entry.message)
                : entry.message;
            out += std::to_string(entry.id) + "\t" + entry.date + "\t" + entry.userName + "\t" + entry.title + "\t"
                + entry.url + "\t" + said + "\n";
        }
        writeStandardOutput(out);
        return 0;
    }
    std::vector<store::HistoryEntry> entries;
    int boundary = 0;
    for (unsigned i = 0; i < page; ++i) {
        entries = history.page(rule, boundary, kPageSize, 0);
        if (entries.empty())
            break;
        boundary = entries.back().id;
    }
    for (const auto& entry : entries)
        out += std::to_string(entry.id) + "\t" + entry.date + "\t" + entry.title + "\n";
    writeStandardOutput(out);
    return 0;
}

const Command historyCommand { "history", "list a rule's collected articles, a page at a time", kHistoryUsage,
                               runHistory };

} // namespace gw::cli
