#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/health/RuleHealth.h"
#include "core/store/Home.h"
#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"

namespace gw::cli {

namespace {

// Puts four spaces before each line and ends with a line break, so "a\nb" becomes two indented
// lines under the sample they belong to.
std::string indented(const std::string& text)
{
    std::string out = "    ";
    for (const char c : text) {
        out += c;
        if (c == '\n')
            out += "    ";
    }
    return out + "\n";
}

} // namespace

constexpr std::string_view kCheckUsage
    = "gw check RULE | --all [--live]\n"
      "  Runs each rule as it is now over its samples (`gw sample`) and compares with what was\n"
      "  kept: \"unchanged\", \"changed\" (with where the title, body, pages or links part) or\n"
      "  \"broken\" (nothing extracted), naming the marker or item that no longer finds anything.\n"
      "  The result is kept for the collector's rule tree. Rules without samples are skipped.\n"
      "  --live  fetches the sample addresses again and says whether the site or the rule changed\n"
      "  Exit status 1 when any rule is broken.\n";

int runCheck(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--all", "--live" }, {});
    const bool all = arguments.has("--all");
    arguments.expectPositional(all ? 0 : 1);
    store::Home::ensure();
    store::Database db;
    store::RuleStore store(db);
    store::RuleSamples samples(db);
    std::vector<model::Rule> rules;
    if (all) {
        for (const auto& title : store.titles()) {
            if (auto rule = store.findByTitle(title))
                rules.push_back(std::move(*rule));
        }
    } else {
        rules.push_back(loadRule(db, arguments.positional()[0]));
    }
    bool broken = false;
    std::string out;
    for (const auto& rule : rules) {
        const auto kept = samples.list(rule.id, true);
        if (kept.empty()) {
            if (!all)
                out += rule.title + ": no samples (gw sample add)\n";
            continue;
        }
        const auto items = store.itemsOf(rule.id);
        std::vector<collect::SampleCheck> checks;
        for (const auto& sample : kept) {
            checks.push_back(arguments.has("--live") ? collect::checkSampleLive(rule, items, sample)
                                                     : collect::checkSample(rule, items, sample));
        }
        std::string detail;
        const auto verdict = collect::worstVerdict(checks, detail);
        samples.saveCheck(rule.id, verdict, detail);
        broken = broken || verdict == store::CheckVerdict::Broken;
        out += rule.title + ": " + collect::verdictName(verdict) + " (" + std::to_string(kept.size()) + " samples)\n";
        for (const auto& check : checks) {
            if (check.verdict == store::CheckVerdict::Unchanged)
                continue;
            out += "  sample " + std::to_string(check.sampleId) + " " + collect::verdictName(check.verdict) + ": "
                + check.url + "\n" + indented(check.detail);
        }
    }
    writeStandardOutput(out);
    return broken ? 1 : 0;
}

const Command checkCommand { "check", "re-run rules over their samples: unchanged, changed or broken", kCheckUsage,
                             runCheck };

} // namespace gw::cli
