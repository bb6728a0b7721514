#include "StoredRule.h"

#include "core/store/ForumStore.h"
#include "core/store/RuleStore.h"

#include <stdexcept>

namespace gw::cli {

model::Rule loadRule(store::Database& db, const std::string& title)
{
    auto rule = store::RuleStore(db).findByTitle(title);
    if (!rule)
        throw std::runtime_error("no rule named \"" + title + "\"");
    return std::move(*rule);
}

model::Forum loadForum(store::Database& db, const std::string& name)
{
    auto forum = store::ForumStore(db).findByName(name);
    if (!forum)
        throw std::runtime_error("no forum named \"" + name + "\"");
    return std::move(*forum);
}

} // namespace gw::cli
