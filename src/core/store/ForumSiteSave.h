#pragma once

#include "core/text/BBSconfig.h"
#include "core/text/NameValueList.h"

#include <optional>
#include <string>

namespace gw::store {

class TDM_DB;

struct SiteSaveResult
{
    bool ok = false;
    std::string message; // the text shown to the user
};

// "保存设置" of the site dialog: the forum (made the current one), its boards and — outside the
// server-side plugin mode — its accounts, in one transaction. Accounts with a blank name are
// left out; an account listed again under its name keeps its stored cookies (a quick login just
// before saving stays good).
SiteSaveResult SaveForumSite(TDM_DB& db, forum::TBBSconfig forum, const text::NameValueList& boards,
                             const std::optional<text::NameValueList>& accounts);

} // namespace gw::store
