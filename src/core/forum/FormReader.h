#pragma once

#include "ForumRecords.h"
#include "core/text/NameValueList.h"

#include <string>
#include <string_view>

namespace gw::forum {

// Reading and filling forms the way a browser submits them. Every function loads the page
// into the document model (nothing runs) and visits its elements in document order. Field
// lists are name/value lists: an empty value removes its line, so empty fields are not sent.
//
// Radio groups: a radio whose name (any case) differs from the current group's starts a new
// group, whatever other inputs stand between; the group's first radio gives the default
// value and a later checked radio of the group overrides it.

// The values a page's forms carry. An unloadable page gives an empty list.
text::NameValueList ReadFormValues(std::string_view page);
// The configured lines in order; a value "{default}" takes the page's value for the name.
text::NameValueList MergeFieldValues(const text::NameValueList& pageFields, const text::NameValueList& configured);
// Every form and field of a page for the editors and the account login.
ThtmElementInfos ParsHtmElementToArray(std::string_view page, const std::string& category);
// Fills the kind-1 fields (the page's own values) of a post form; others stay.
void FillFieldsFromPage(std::string_view page, TPostInfo& fields);
// Kind-4 fields whose value names a custom item take the item's value.
void ApplyCustomItems(const TUserCostumElements& items, TPostInfo& fields);
// "{username}" and "{password}" in any letter case.
std::string ReplaceAccountTokens(std::string_view text, std::string_view userName, std::string_view password);

} // namespace gw::forum
