#pragma once

#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"
#include "core/text/NameValueList.h"

#include <optional>
#include <string>

namespace gw::store {

class Database;

struct ForumSetupResult
{
    bool ok = false;
    std::string message; // the text shown to the user
};

// "保存设置" of the site dialog: the forum (made the current one), its boards and — outside the
// server-side plugin mode — its accounts, in one transaction. Accounts with a blank name are
// left out; an account listed again under its name keeps its stored cookies (a quick login just
// before saving stays good).
ForumSetupResult saveForumSetup(Database& db, model::Forum forum, const model::Boards& boards,
                                const std::optional<text::NameValueList>& accounts);

// "保存" of the forum editor: the checks in the editor's order (the name of the field to correct
// is set on refusal), then the forum added (adding) or changed by its ID.
struct ForumSaveResult
{
    bool ok = false;
    std::string message;
    std::string field; // the column to correct, when refused
    int id = 0;
};
ForumSaveResult saveForumRecord(Database& db, const model::Forum& forum, bool adding);

} // namespace gw::store
