// Assembling a forum login form in the configuration data module.
#include "DM_DB.h"

#include "core/forum/FormReader.h"

namespace gw::store {

// Adds one entry to fields for each login element stored for the forum, its value chosen by
// VARType, then takes the "Form-" lines out again and returns the address. The result is empty
// when there is no such line.
std::string TDM_DB::CreateUserLogonInf(const std::string& userName, const std::string& forumId,
    const forum::ThtmElementInfos& elements, text::NameValueList& fields)
{
    const int forum = toId(forumId);
    const text::NameValueList account = GetAUserBasicINfo(userName, false, forum);
    const auto items = GetUserElementInfoByarray(toId(account.value("ID")));
    for (const auto& field : GetBBSLogonElementByarray(forum)) {
        std::string value = field.TPVAR;
        // The value on the live login page wins; if the page has no element of that name, the
        // stored TPVAR stays.
        if (field.VARType == "1") {
            for (const auto& element : elements) {
                if (element.Name == field.Name) {
                    value = element.Value;
                    break;
                }
            }
        } else if (field.VARType == "2") {
            value = forum::ReplaceAccountTokens(field.TPVAR, account.value("UserName"), account.value("PassWd"));
        } else if (field.VARType == "4") {
            // Cleared first, so an element the user has no item for is sent empty and not with
            // TPVAR.
            value.clear();
            for (const auto& item : items) {
                if (item.Title == field.Name) {
                    value = item.Value;
                    break;
                }
            }
        }
        fields.setValue(field.Name, value);
    }
    // From the end, so that the first "Form-" line in list order gives the address.
    std::string action;
    // Counting down keeps the indices still to visit valid after removeAt. With matches at 4 and
    // 1, the value at 4 is read first and then replaced by the one at 1.
    for (std::size_t i = fields.size(); i-- > 0;) {
        if (fields.lines()[i].find("Form-") == std::string::npos)
            continue;
        action = fields.valueAt(i);
        fields.removeAt(i);
    }
    return action;
}

} // namespace gw::store
