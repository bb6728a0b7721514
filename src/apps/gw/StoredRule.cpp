/*
 * Looks up a rule or a forum by name and turns a failed lookup into an exception, so commands need
 * no check of their own.
 */
#include "StoredRule.h"

#include "core/store/DM_DB.h"

#include <stdexcept>

namespace gw::cli {

text::TSiteInfo loadRule(store::TDM_DB& db, const std::string& title)
{
    text::TSiteInfo rule = db.GetTSiteInfo(title, false);
    // An ID of 0 marks a record that was not found.
    if (rule.ID == 0)
        throw std::runtime_error("no rule named \"" + title + "\"");
    return rule;
}

forum::TBBSconfig loadForum(store::TDM_DB& db, const std::string& name)
{
    forum::TBBSconfig forum;
    if (db.GetSiteInfo(name, forum) == 0)
        throw std::runtime_error("no forum named \"" + name + "\"");
    return forum;
}

} // namespace gw::cli
