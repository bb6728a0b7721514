#pragma once

#include "core/model/ForumRecords.h"
#include "core/text/NameValueList.h"

#include <string>
#include <string_view>

namespace gw::forum {

// Reading and filling forms the way a browser submits them. Every function loads the page
// into the document model (nothing runs) and visits its elements in document order. Field
// lists are name/value lists: an empty value removes its line, so empty fields are not sent.
//
// What a page's forms carry (readFormValues, parsHtmElementToArray) is what a browser would
// send: no disabled control, a check box only when checked, a radio group's checked member.
// Filling configured fields (fillFieldsFromPage) keeps the older grouping rule: a radio whose
// name (any case) differs from the current group's starts a new group, whatever other inputs
// stand between; the group's first radio gives the default value and a later checked radio of
// the group overrides it.

// The values a page's forms carry. An unloadable page gives an empty list.
text::NameValueList readFormValues(std::string_view page);
// The configured lines in order; a value "{default}" takes the page's value for the name.
text::NameValueList mergeFieldValues(const text::NameValueList& pageFields, const text::NameValueList& configured);
// Every form and field of a page for the editors and the account login. A form without a name
// is known by its id ("Form-" + id), and so are the fields it holds.
model::PageFormElements parsHtmElementToArray(std::string_view page, const std::string& category);
// What the page offered of the form a post's fields are meant for.
enum class PostFormState {
    NotConfigured, // the fields ask nothing of the page
    Found,
    Missing, // a refusal or error page: posting its placeholders would go nowhere
    Unloadable,
};

// Fills the kind-1 fields (the page's own values) of a post form; others stay. A field
// "Form-" + key takes the action of the form with that name, else with that id; a bare "Form-"
// the form holding the article's content field (else the most of the fields). The identified
// form's own values win over same-named fields elsewhere on the page.
PostFormState fillFieldsFromPage(std::string_view page, model::FormFields& fields);
// The action of the page's form that holds the most of the named fields (empty: none).
std::string formActionHolding(const model::PageFormElements& elements, const std::vector<std::string>& names);
// Kind-4 fields whose value names a custom item take the item's value.
void applyCustomItems(const model::AccountValues& items, model::FormFields& fields);
// "{username}" and "{password}" in any letter case.
std::string replaceAccountTokens(std::string_view text, std::string_view userName, std::string_view password);

} // namespace gw::forum
