#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/store/Home.h"
#include "core/store/RuleStore.h"
#include "core/text/Identity.h"

#include <array>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kItemsUsage
    = "gw items RULE\n"
      "  Lists the processing items of the rule titled RULE in the order they run: name, kind\n"
      "  and what it works on (title, body, or the post field a quote item fills), tab-separated.\n";

int runItems(const std::vector<std::string>& args)
{
    Arguments(args, {}, {}).expectPositional(1);
    store::Home::ensure();
    store::Database db;
    store::RuleStore rules(db);
    const std::string& title = args[0];
    const int rule = rules.idOf(title).value_or(0);
    if (rule == 0)
        throw std::runtime_error("no rule named \"" + title + "\"");
    constexpr std::array<const char*, 4> kKinds = { "替换元素", "插入元素", "过滤元素", "引用元素" };
    std::string out;
    for (const auto& item : rules.itemsOf(rule)) {
        const bool known = item.action >= 0 && item.action < 4;
        const std::string kind = known ? kKinds[static_cast<std::size_t>(item.action)] : "未知";
        const std::string scope = item.action == 3 ? "→ " + item.fieldName : item.scope == 0 ? "标题" : "正文";
        out += item.name + "\t" + kind + "\t" + scope + "\n";
    }
    writeStandardOutput(out);
    return 0;
}

const Command itemsCommand { "items", "list a rule's processing items", kItemsUsage, runItems };

} // namespace gw::cli
