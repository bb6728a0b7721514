#include "Commands.h"

#include "Arguments.h"
#include "StoredRule.h"
#include "StreamIo.h"
#include "core/collect/list/ListWalker.h"
#include "core/store/Database.h"
#include "core/store/Home.h"

#include <stdexcept>

namespace gw::cli {

namespace {

std::string listed(const collect::LinkList& links)
{
    std::string out;
    for (const auto& link : links.links())
        out += link.address + "\t" + link.text + "\n";
    return out;
}

} // namespace

constexpr std::string_view kLinksUsage
    = "gw links RULE [--next N]\n"
      "  Fetches the first list page of the rule titled RULE and prints its article links: address,\n"
      "  a tab, link text.\n"
      "  --next N     also walk N further list pages, each under a \"# page N: ADDRESS\" line\n";

int runLinks(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--next" });
    arguments.expectPositional(1);
    const unsigned further = arguments.number("--next").value_or(0);
    store::Home::ensure();
    store::Database db;
    const std::string& title = arguments.positional()[0];
    const model::Rule rule = loadRule(db, title);
    collect::ListWalker walker(rule);
    walker.init();
    walker.firstPage();
    std::string out = listed(walker.links);
    for (unsigned page = 1; page <= further; ++page) {
        std::string area;
        if (!walker.nextPage(area))
            break;
        out += "# page " + std::to_string(page + 1) + ": " + walker.pageUrl + "\n" + listed(walker.links);
    }
    writeStandardOutput(out);
    return 0;
}

const Command linksCommand { "links", "list the article links a rule finds on its list pages", kLinksUsage, runLinks };

} // namespace gw::cli
