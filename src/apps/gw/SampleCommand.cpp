#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/health/RuleHealth.h"
#include "core/store/Home.h"
#include "core/store/RuleSamples.h"
#include "core/store/RuleStore.h"
#include "core/text/LineList.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kSampleUsage
    = "gw sample add RULE --url URL [--title T] [--list]\n"
      "gw sample list RULE\n"
      "gw sample delete RULE ID\n"
      "  add     fetches the article at URL (with its further pages) through the rule and keeps\n"
      "          the pages and what the rule extracted from them; --list keeps a list page and\n"
      "          its links instead. --title is the article's title as its list page shows it.\n"
      "  list    the rule's samples: ID, kind, address, when taken, and the title or link count\n"
      "  delete  removes one sample\n"
      "  `gw check` runs the rule over its samples again.\n";

int runSample(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--list" }, { "--url", "--title" });
    const auto& positional = arguments.positional();
    if (positional.empty())
        throw UsageError("add, list or delete?");
    const std::string& action = positional[0];
    store::Home::ensure();
    store::Database db;
    store::RuleSamples samples(db);
    if (action == "add") {
        arguments.expectPositional(2);
        const auto url = arguments.value("--url");
        if (!url || url->empty())
            throw UsageError("--url is needed");
        const model::Rule rule = loadRule(db, positional[1]);
        const store::RuleSample sample
            = collect::takeSample(rule, store::RuleStore(db).itemsOf(rule.id), *url,
                                  arguments.value("--title").value_or(""), arguments.has("--list"));
        const int id = samples.add(sample);
        const std::string what = sample.kind == "list"
            ? std::to_string(text::splitLines(sample.links).size()) + " links"
            : "title \"" + sample.title + "\", " + std::to_string(sample.body.size()) + " bytes of body, "
                + std::to_string(sample.pages.size()) + " page(s)";
        writeStandardOutput("sample " + std::to_string(id) + " kept: " + what + "\n");
        return 0;
    }
    if (action == "list") {
        arguments.expectPositional(2);
        const model::Rule rule = loadRule(db, positional[1]);
        std::string out;
        for (const auto& sample : samples.list(rule.id, false)) {
            const std::string what = sample.kind == "list"
                ? std::to_string(text::splitLines(sample.links).size()) + " links"
                : sample.title;
            out += std::to_string(sample.id) + "\t" + sample.kind + "\t" + sample.url + "\t" + sample.created + "\t"
                + what + "\n";
        }
        writeStandardOutput(out);
        return 0;
    }
    if (action == "delete") {
        arguments.expectPositional(3);
        const model::Rule rule = loadRule(db, positional[1]);
        int id = 0;
        try {
            id = std::stoi(positional[2]);
        } catch (const std::exception&) {
            throw UsageError("ID must be a number");
        }
        if (!samples.remove(rule.id, id))
            throw std::runtime_error("rule \"" + rule.title + "\" has no sample " + positional[2]);
        return 0;
    }
    throw UsageError("unknown action: " + action);
}

const Command sampleCommand { "sample", "keep pages a rule handles well, to check it against later", kSampleUsage,
                              runSample };

} // namespace gw::cli
