#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"

#include <map>

namespace gw::cli {

constexpr std::string_view kRulesUsage
    = "gw rules\n"
      "  Lists each category and, indented below it, its rules; rules whose category is gone\n"
      "  are listed under \"需重设\".\n";

int runRules(const std::vector<std::string>& args)
{
    Arguments(args, {}, {}).expectPositional(0);
    store::Home::ensure();
    store::Database db;
    store::RuleStore rules(db);
    std::map<std::string, std::vector<std::string>> byCategory;
    const auto resources = rules.titlesWithCategories();
    for (std::size_t i = 0; i < resources.size(); ++i)
        byCategory[std::string(resources.valueAt(i))].emplace_back(resources.nameAt(i));

    std::string out;
    const auto list = [&](const std::string& category) {
        out += category + "\n";
        for (const auto& title : byCategory[category])
            out += "  " + title + "\n";
    };
    for (const auto& category : rules.categories())
        list(category);
    if (byCategory.contains("需重设") && !rules.categoryId("需重设"))
        list("需重设");
    writeStandardOutput(out);
    return 0;
}

const Command rulesCommand { "rules", "list rule categories and their rules", kRulesUsage, runRules };

} // namespace gw::cli
