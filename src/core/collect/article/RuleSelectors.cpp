/*
 * Tries the selectors among a rule's five marker pairs in a fixed order and turns the first parse
 * error into a message led by the field's label.
 */
#include "RuleSelectors.h"

#include "core/html/Selector.h"

namespace gw::collect {

std::optional<std::string> selectorProblem(const model::Rule& rule)
{
    const struct
    {
        const char* label;
        // References into the rule, which outlives this local table; nothing is copied.
        const std::string& start;
        const std::string& end;
    } pairs[] = {
        { "列表起始字符串", rule.listStart, rule.listEnd },
        { "列表下一页起始代码", rule.listNextStart, rule.listNextEnd },
        { "标题起始字符串", rule.titleStart, rule.titleEnd },
        { "正文开始代码", rule.bodyStart, rule.bodyEnd },
        { "正文分页起始代码", rule.articleNextStart, rule.articleNextEnd },
    };
    for (const auto& pair : pairs) {
        // Pairs of plain markers are passed over, and for a selector pair only the start field is
        // parsed.
        if (!html::pairSelects(pair.start, pair.end))
            continue;
        try {
            html::Selector::parse(pair.start);
        } catch (const html::SelectorError& error) {
            return std::string(pair.label) + "：" + error.what();
        }
    }
    return std::nullopt;
}

} // namespace gw::collect
