#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/LineList.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kCategoryUsage
    = "gw category [list]\n"
      "gw category add NAME\n"
      "gw category rename NAME NEW-NAME\n"
      "gw category delete NAME [--with-rules]\n"
      "  Rules are filed by category (\"SiteType\" in a rule document). list prints each category\n"
      "  with the number of its rules (\"name<TAB>rules\"). delete refuses a category that still\n"
      "  holds rules unless --with-rules, which deletes them with their history.\n";

int runCategory(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--with-rules" }, {});
    if (arguments.positional().empty() || arguments.positional()[0] == "list") {
        arguments.expectPositional(arguments.positional().empty() ? 0 : 1);
        store::Home::ensure();
        store::Database db;
        store::RuleStore rules(db);
        std::string out;
        for (const auto& category : rules.categories())
            out += category + "\t" + std::to_string(rules.rulesIn(category).size()) + "\n";
        writeStandardOutput(out);
        return 0;
    }
    if (arguments.positional().size() < 2)
        throw UsageError("missing arguments");
    const std::string& action = arguments.positional()[0];
    const std::string& name = arguments.positional()[1];
    if (text::isBlank(name))
        throw UsageError("a category needs a name");
    store::Home::ensure();
    store::Database db;
    store::RuleStore store(db);
    const bool exists = store.categoryId(name).has_value();
    if (action == "add") {
        arguments.expectPositional(2);
        if (!store.addCategory(name))
            throw std::runtime_error("a category named \"" + name + "\" exists already");
        writeStandardOutput("added category \"" + name + "\"\n");
        return 0;
    }
    if (!exists)
        throw std::runtime_error("no category named \"" + name + "\"");
    if (action == "rename") {
        arguments.expectPositional(3);
        const std::string& newName = arguments.positional()[2];
        if (text::isBlank(newName))
            throw UsageError("a category needs a name");
        if (!store.renameCategory(name, newName))
            throw std::runtime_error("a category named \"" + newName + "\" exists already");
        writeStandardOutput("renamed category \"" + name + "\" to \"" + newName + "\"\n");
        return 0;
    }
    if (action == "delete") {
        arguments.expectPositional(2);
        const auto rules = store.titlesIn(name);
        if (!rules.empty() && !arguments.has("--with-rules"))
            throw std::runtime_error("the category \"" + name + "\" holds " + std::to_string(rules.size())
                                     + " rule(s); delete them with --with-rules");
        store.deleteCategory(name);
        writeStandardOutput("deleted category \"" + name + "\"\n");
        return 0;
    }
    throw UsageError("unknown action \"" + action + "\" (list, add, rename or delete)");
}

const Command categoryCommand { "category", "add, rename or delete a rule category", kCategoryUsage, runCategory };

} // namespace gw::cli
