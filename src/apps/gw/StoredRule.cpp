#include "StoredRule.h"

#include "core/store/DM_DB.h"

#include <stdexcept>

namespace gw::cli {

model::Rule loadRule(store::TDM_DB& db, const std::string& title)
{
    model::Rule rule = db.getTSiteInfo(title, false);
    if (rule.id == 0)
        throw std::runtime_error("no rule named \"" + title + "\"");
    return rule;
}

model::Forum loadForum(store::TDM_DB& db, const std::string& name)
{
    model::Forum forum;
    if (db.getSiteInfo(name, forum) == 0)
        throw std::runtime_error("no forum named \"" + name + "\"");
    return forum;
}

} // namespace gw::cli
