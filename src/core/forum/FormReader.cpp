#include "FormReader.h"

#include "core/html/HtmlDocument.h"
#include "core/text/AsciiCase.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <functional>

namespace gw::forum {

namespace {

// A select's value: its selected option's, else its first option's; an option without a
// value attribute gives its text.
std::string selectValue(const html::HtmlElement& select)
{
    std::optional<html::HtmlElement> chosen;
    std::function<void(const html::HtmlElement&)> visit = [&](const html::HtmlElement& parent) {
        for (const auto& child : parent.childElements()) {
            if (child.tagName() == "OPTION") {
                // A selected option replaces only an unselected choice, so the first of several
                // selected ones stays: for A, B selected, C selected the result is B.
                if (!chosen || (child.hasAttribute("selected") && !chosen->hasAttribute("selected")))
                    chosen = child;
            } else {
                // Options may sit inside a group element, so other children are searched too.
                visit(child);
            }
        }
    };
    visit(select);
    if (!chosen)
        return {};
    // The attribute's presence decides, not its content: value="" gives an empty string, not the
    // option's text.
    return chosen->hasAttribute("value") ? chosen->attribute("value") : chosen->text();
}

// The key a form is known by in field names ("Form-" + key): its name, else its id.
std::string formKey(const html::HtmlElement& form)
{
    std::string key = form.attribute("name");
    return key.empty() ? form.attribute("id") : key;
}

// The key of the nearest enclosing form, empty for a control outside forms and for a form with
// neither name nor id.
std::string formName(const html::HtmlElement& element)
{
    const auto form = element.closest("form");
    return form ? formKey(*form) : std::string();
}

// A control the browser leaves out: disabled itself or inside a disabled fieldset.
bool disabled(const html::HtmlElement& element)
{
    if (element.hasAttribute("disabled"))
        return true;
    const auto fieldset = element.closest("fieldset");
    return fieldset && fieldset->hasAttribute("disabled");
}

// One visit of a page's form elements with the radio grouping rule; with `within`, only the
// elements of that form.
struct FormVisitor
{
    std::function<void(const html::HtmlElement&)> onForm;
    std::function<void(const html::HtmlElement&, const std::string& type)> onInput;
    // first: the group's first radio; otherwise a later checked one of the current group.
    // group: the name as the group's first radio writes it.
    std::function<void(const html::HtmlElement&, bool first, const std::string& group)> onRadio;
    std::function<void(const html::HtmlElement&, const std::string& value)> onSelect;
    std::function<void(const html::HtmlElement&, const std::string& text)> onTextarea;
    // Only what a browser submits: no disabled control, a check box only when checked, a radio
    // group's checked member only.
    bool submitted = false;

    // Returns false, with no callback called, when the page cannot be loaded.
    bool run(std::string_view page) const
    {
        const auto document = html::HtmlDocument::loadPage(page);
        if (!document)
            return false;
        run(*document);
        return true;
    }

    void run(const html::HtmlDocument& document, const _xmlNode* within = nullptr) const
    {
        std::string group;
        std::string groupName;
        bool inGroup = false;
        std::vector<std::string> checkedGroups;
        for (const auto& element : document.elements()) {
            const std::string tag = element.tagName();
            if (within && tag != "FORM") {
                const auto form = element.closest("form");
                if (!form || form->node() != within)
                    continue;
            }
            if (submitted && tag != "FORM" && disabled(element))
                continue;
            if (tag == "FORM") {
                if (onForm)
                    onForm(element);
            } else if (tag == "INPUT") {
                const std::string type = text::toAsciiUpper(element.attribute("type"));
                const bool checked = element.hasAttribute("checked");
                if (submitted && (type == "CHECKBOX" || type == "RADIO") && !checked)
                    continue;
                if (type != "RADIO") {
                    if (onInput)
                        onInput(element, type.empty() ? "TEXT" : type);
                    continue;
                }
                const std::string name = text::toAsciiUpper(element.attribute("name"));
                if (submitted) {
                    const bool first
                        = std::find(checkedGroups.begin(), checkedGroups.end(), name) == checkedGroups.end();
                    if (first)
                        checkedGroups.push_back(name);
                    if (onRadio)
                        onRadio(element, first, element.attribute("name"));
                    continue;
                }
                if (!inGroup || name != group) {
                    group = name;
                    groupName = element.attribute("name");
                    inGroup = true;
                    if (onRadio)
                        onRadio(element, true, groupName);
                } else if (element.hasAttribute("checked") && onRadio) {
                    onRadio(element, false, groupName);
                }
            } else if (tag == "SELECT") {
                if (onSelect)
                    onSelect(element, selectValue(element));
            } else if (tag == "TEXTAREA") {
                if (onTextarea)
                    onTextarea(element, element.rawText());
            }
        }
    }
};

void setField(model::FormFields& fields, const std::string& name, const std::string& value)
{
    for (auto& field : fields) {
        if (field.varType == model::VarPageDefault && field.name == name)
            field.value = value;
    }
}

bool isFormField(const model::FormField& field)
{
    return field.name.find("Form-") != std::string::npos;
}

// A form of the page: the names it is known by, where it posts and which fields it holds.
struct PageForm
{
    html::HtmlElement element;
    std::string name;
    std::string id;
    std::vector<std::string> fieldNames;

    // How many of the given names occur in this form. A name listed twice counts twice, while
    // repeated controls in the form, such as radios, add nothing.
    std::size_t holding(const std::vector<std::string>& names) const
    {
        return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [&](const std::string& name) {
            return std::find(fieldNames.begin(), fieldNames.end(), name) != fieldNames.end();
        }));
    }
};

std::vector<PageForm> pageForms(const html::HtmlDocument& document)
{
    std::vector<PageForm> forms;
    for (const auto& element : document.elements()) {
        const std::string tag = element.tagName();
        if (tag == "FORM") {
            forms.push_back({ element, element.attribute("name"), element.attribute("id"), {} });
        } else if (tag == "INPUT" || tag == "SELECT" || tag == "TEXTAREA") {
            const auto form = element.closest("form");
            if (!form)
                continue;
            // A form comes before its controls in document order, so it is already in the list
            // when they are reached.
            for (auto& known : forms) {
                if (known.element.node() == form->node())
                    known.fieldNames.push_back(element.attribute("name"));
            }
        }
    }
    return forms;
}

// The form the post fields are meant for: the one named (or with that id), or for a bare
// "Form-" the one holding the article's content field, else the most of the fields.
const PageForm* identifyForm(const std::vector<PageForm>& forms, std::string_view key, const model::FormFields& fields)
{
    if (!key.empty()) {
        for (const auto& form : forms) {
            if (form.name == key)
                return &form;
        }
        for (const auto& form : forms) {
            if (form.id == key)
                return &form;
        }
        return nullptr;
    }
    std::string content;
    std::vector<std::string> names;
    for (const auto& field : fields) {
        if (isFormField(field))
            continue;
        names.push_back(field.name);
        if (content.empty() && field.varType == model::VarToken
            && (field.value == "{tcontent}" || field.value == "{ttitle}"))
            content = field.name;
    }
    if (!content.empty()) {
        for (const auto& form : forms) {
            if (form.holding({ content }) > 0)
                return &form;
        }
        return nullptr;
    }
    const PageForm* best = nullptr;
    for (const auto& form : forms) {
        if (form.holding(names) > (best ? best->holding(names) : 0))
            best = &form;
    }
    return best;
}

} // namespace

text::NameValueList readFormValues(std::string_view page)
{
    text::NameValueList fields;
    FormVisitor visitor;
    visitor.submitted = true;
    visitor.onInput = [&](const html::HtmlElement& e, const std::string&) {
        fields.setValue(e.attribute("name"), e.attribute("value"));
    };
    visitor.onRadio = [&](const html::HtmlElement& e, bool, const std::string& group) {
        fields.setValue(group, e.attribute("value"));
    };
    visitor.onSelect
        = [&](const html::HtmlElement& e, const std::string& value) { fields.setValue(e.attribute("name"), value); };
    visitor.onTextarea
        = [&](const html::HtmlElement& e, const std::string& text) { fields.setValue(e.attribute("name"), text); };
    visitor.run(page);
    return fields;
}

text::NameValueList mergeFieldValues(const text::NameValueList& pageFields, const text::NameValueList& configured)
{
    text::NameValueList merged;
    for (std::size_t i = 0; i < configured.size(); ++i) {
        const std::string name(configured.nameAt(i));
        const std::string value(configured.valueAt(i));
        merged.setValue(name, value == "{default}" ? pageFields.value(name) : value);
    }
    return merged;
}

model::PageFormElements parsHtmElementToArray(std::string_view page, const std::string& category)
{
    model::PageFormElements elements;
    std::size_t groupElement = 0;
    FormVisitor visitor;
    visitor.submitted = true;
    visitor.onForm = [&](const html::HtmlElement& e) {
        elements.push_back({ "Form-" + formKey(e), "Action", e.attribute("action"), category, "Form" });
    };
    visitor.onInput = [&](const html::HtmlElement& e, const std::string& type) {
        elements.push_back({ e.attribute("name"), type, e.attribute("value"), category, formName(e) });
    };
    // A checked radio updates its own group's entry, even when other inputs came in between.
    visitor.onRadio = [&](const html::HtmlElement& e, bool first, const std::string&) {
        if (first) {
            groupElement = elements.size();
            elements.push_back({ e.attribute("name"), "RADIO", e.attribute("value"), category, formName(e) });
        } else {
            elements.at(groupElement).value = e.attribute("value");
        }
    };
    visitor.onSelect = [&](const html::HtmlElement& e, const std::string& value) {
        elements.push_back({ e.attribute("name"), "SELECT", value, category, formName(e) });
    };
    visitor.onTextarea = [&](const html::HtmlElement& e, const std::string& text) {
        elements.push_back({ e.attribute("name"), "TEXTAREA", text, category, formName(e) });
    };
    visitor.run(page);
    return elements;
}

PostFormState fillFieldsFromPage(std::string_view page, model::FormFields& fields)
{
    const auto document = html::HtmlDocument::loadPage(page);
    if (!document)
        return PostFormState::Unloadable;
    FormVisitor visitor;
    visitor.onInput = [&](const html::HtmlElement& e, const std::string&) {
        setField(fields, e.attribute("name"), e.attribute("value"));
    };
    visitor.onRadio = [&](const html::HtmlElement& e, bool, const std::string& group) {
        setField(fields, group, e.attribute("value"));
    };
    visitor.onSelect
        = [&](const html::HtmlElement& e, const std::string& value) { setField(fields, e.attribute("name"), value); };
    visitor.onTextarea
        = [&](const html::HtmlElement& e, const std::string& text) { setField(fields, e.attribute("name"), text); };
    visitor.run(*document);

    // Every action field gets its form's address; the first form found also gives its own
    // values, which win over same-named fields elsewhere on the page (a search box's token).
    const auto forms = pageForms(*document);
    const PageForm* chosen = nullptr;
    bool configured = false;
    bool missing = false;
    for (auto& field : fields) {
        if (field.varType != model::VarPageDefault || !isFormField(field))
            continue;
        configured = true;
        const std::string key = field.name.substr(field.name.find("Form-") + 5);
        const PageForm* form = identifyForm(forms, key, fields);
        if (!form) {
            missing = true;
            continue;
        }
        field.value = form->element.attribute("action");
        if (!chosen)
            chosen = form;
    }
    if (!configured) {
        // Without an action field the page still has to offer the form whose values are asked for.
        const bool pageValues = std::any_of(
            fields.begin(), fields.end(), [](const model::FormField& f) { return f.varType == model::VarPageDefault; });
        if (!pageValues)
            return PostFormState::NotConfigured;
        chosen = identifyForm(forms, {}, fields);
        missing = chosen == nullptr;
    }
    if (chosen)
        visitor.run(*document, chosen->element.node());
    return missing ? PostFormState::Missing : PostFormState::Found;
}

std::string formActionHolding(const model::PageFormElements& elements, const std::vector<std::string>& names)
{
    std::string bestKey;
    std::size_t bestCount = 0;
    for (const auto& form : elements) {
        if (form.type != "Action" || form.form != "Form")
            continue;
        const std::string key = form.name.substr(5);
        std::size_t count = 0;
        for (const auto& element : elements) {
            if (element.form == key && !key.empty()
                && std::find(names.begin(), names.end(), element.name) != names.end())
                ++count;
        }
        if (count > bestCount) {
            bestCount = count;
            bestKey = form.name;
        }
    }
    for (const auto& form : elements) {
        if (bestCount > 0 && form.name == bestKey && form.type == "Action")
            return form.value;
    }
    return {};
}

void applyCustomItems(const model::AccountValues& items, model::FormFields& fields)
{
    for (auto& field : fields) {
        if (field.varType != model::VarCustom)
            continue;
        for (const auto& item : items) {
            if (item.title == field.value) {
                field.value = item.value;
                break;
            }
        }
    }
}

std::string replaceAccountTokens(std::string_view text, std::string_view userName, std::string_view password)
{
    return text::plainReplace(text::plainReplace(text, "{username}", userName), "{password}", password);
}

} // namespace gw::forum
