#include "LoginForm.h"

#include "FormReader.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"

namespace gw::forum {

std::string createUserLogonInf(store::Database& db, const std::string& userName, int forumId,
                               const model::PageFormElements& elements, text::NameValueList& fields)
{
    store::AccountStore accounts(db);
    const auto account = accounts.find(forumId, userName);
    const auto items = account ? accounts.valuesOf(account->id) : model::AccountValues();
    const model::LoginFields loginFields = store::ForumStore(db).loginFields(forumId);
    std::vector<std::string> names;
    for (const auto& field : loginFields)
        names.push_back(field.name);
    for (const auto& field : loginFields) {
        std::string value = field.value;
        if (field.varType == "1") {
            if (field.name == "Form-") {
                value = formActionHolding(elements, names);
            } else {
                for (const auto& element : elements) {
                    if (element.name == field.name) {
                        value = element.value;
                        break;
                    }
                }
            }
        } else if (field.varType == "2") {
            value = account ? replaceAccountTokens(field.value, account->userName, account->password)
                            : replaceAccountTokens(field.value, "", "");
        } else if (field.varType == "4") {
            value.clear();
            for (const auto& item : items) {
                if (item.title == field.name) {
                    value = item.value;
                    break;
                }
            }
        }
        fields.setValue(field.name, value);
    }
    // From the end, so that the first "Form-" line in list order gives the address.
    std::string action;
    for (std::size_t i = fields.size(); i-- > 0;) {
        if (fields.lines()[i].find("Form-") == std::string::npos)
            continue;
        action = fields.valueAt(i);
        fields.removeAt(i);
    }
    return action;
}

} // namespace gw::forum
