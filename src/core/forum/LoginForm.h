#pragma once

#include "core/model/ForumRecords.h"
#include "core/text/NameValueList.h"

#include <string>

namespace gw::store {
class Database;
}

namespace gw::forum {

// The login fields to post for an account, filled from the login page's elements, the account
// and its custom values; returns the address to post them to (the first "Form-" line). A bare
// "Form-" page field takes the action of the form that holds the most of the login fields.
std::string createUserLogonInf(store::Database& db, const std::string& userName, int forumId,
                               const model::PageFormElements& elements, text::NameValueList& fields);

} // namespace gw::forum
