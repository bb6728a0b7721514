#include "FormReader.h"

#include "core/html/HtmlDocument.h"
#include "core/text/TextOps.h"

#include <algorithm>
#include <functional>

namespace gw::forum {

namespace {

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A select's value: its selected option's, else its first option's; an option without a
// value attribute gives its text.
std::string selectValue(const html::HtmlElement& select)
{
    std::optional<html::HtmlElement> chosen;
    std::function<void(const html::HtmlElement&)> visit = [&](const html::HtmlElement& parent) {
        for (const auto& child : parent.childElements()) {
            if (child.tagName() == "OPTION") {
                if (!chosen || (child.hasAttribute("selected") && !chosen->hasAttribute("selected")))
                    chosen = child;
            } else {
                visit(child);
            }
        }
    };
    visit(select);
    if (!chosen)
        return {};
    return chosen->hasAttribute("value") ? chosen->attribute("value") : chosen->text();
}

std::string formName(const html::HtmlElement& element)
{
    const auto form = element.closest("form");
    return form ? form->attribute("name") : std::string();
}

// One visit of a page's form elements with the radio grouping rule.
struct FormVisitor
{
    std::function<void(const html::HtmlElement&)> onForm;
    std::function<void(const html::HtmlElement&, const std::string& type)> onInput;
    // first: the group's first radio; otherwise a later checked one of the current group.
    // group: the name as the group's first radio writes it.
    std::function<void(const html::HtmlElement&, bool first, const std::string& group)> onRadio;
    std::function<void(const html::HtmlElement&, const std::string& value)> onSelect;
    std::function<void(const html::HtmlElement&, const std::string& text)> onTextarea;

    bool run(std::string_view page) const
    {
        const auto document = html::HtmlDocument::loadPage(page);
        if (!document)
            return false;
        std::string group;
        std::string groupName;
        bool inGroup = false;
        for (const auto& element : document->elements()) {
            const std::string tag = element.tagName();
            if (tag == "FORM") {
                if (onForm)
                    onForm(element);
            } else if (tag == "INPUT") {
                const std::string type = upper(element.attribute("type"));
                if (type != "RADIO") {
                    if (onInput)
                        onInput(element, type.empty() ? "TEXT" : type);
                    continue;
                }
                const std::string name = upper(element.attribute("name"));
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
        return true;
    }
};

void setField(TPostInfo& fields, const std::string& name, const std::string& value)
{
    for (auto& field : fields) {
        if (field.VARType == VarPageDefault && field.Name == name)
            field.TPVAR = value;
    }
}

} // namespace

text::NameValueList ReadFormValues(std::string_view page)
{
    text::NameValueList fields;
    FormVisitor visitor;
    visitor.onInput = [&](const html::HtmlElement& e, const std::string&) {
        fields.setValue(e.attribute("name"), e.attribute("value"));
    };
    visitor.onRadio = [&](const html::HtmlElement& e, bool, const std::string& group) {
        fields.setValue(group, e.attribute("value"));
    };
    visitor.onSelect = [&](const html::HtmlElement& e, const std::string& value) {
        fields.setValue(e.attribute("name"), value);
    };
    visitor.onTextarea = [&](const html::HtmlElement& e, const std::string& text) {
        fields.setValue(e.attribute("name"), text);
    };
    visitor.run(page);
    return fields;
}

text::NameValueList MergeFieldValues(const text::NameValueList& pageFields, const text::NameValueList& configured)
{
    text::NameValueList merged;
    for (std::size_t i = 0; i < configured.size(); ++i) {
        const std::string name(configured.nameAt(i));
        const std::string value(configured.valueAt(i));
        merged.setValue(name, value == "{default}" ? pageFields.value(name) : value);
    }
    return merged;
}

ThtmElementInfos ParsHtmElementToArray(std::string_view page, const std::string& category)
{
    ThtmElementInfos elements;
    std::size_t groupElement = 0;
    FormVisitor visitor;
    visitor.onForm = [&](const html::HtmlElement& e) {
        elements.push_back({"Form-" + e.attribute("name"), "Action", e.attribute("action"), category, "Form"});
    };
    visitor.onInput = [&](const html::HtmlElement& e, const std::string& type) {
        elements.push_back({e.attribute("name"), type, e.attribute("value"), category, formName(e)});
    };
    // A checked radio updates its own group's entry, even when other inputs came in between.
    visitor.onRadio = [&](const html::HtmlElement& e, bool first, const std::string&) {
        if (first) {
            groupElement = elements.size();
            elements.push_back({e.attribute("name"), "RADIO", e.attribute("value"), category, formName(e)});
        } else {
            elements.at(groupElement).Value = e.attribute("value");
        }
    };
    visitor.onSelect = [&](const html::HtmlElement& e, const std::string& value) {
        elements.push_back({e.attribute("name"), "SELECT", value, category, formName(e)});
    };
    visitor.onTextarea = [&](const html::HtmlElement& e, const std::string& text) {
        elements.push_back({e.attribute("name"), "TEXTAREA", text, category, formName(e)});
    };
    visitor.run(page);
    return elements;
}

void FillFieldsFromPage(std::string_view page, TPostInfo& fields)
{
    FormVisitor visitor;
    visitor.onForm = [&](const html::HtmlElement& e) { setField(fields, "Form-" + e.attribute("name"), e.attribute("action")); };
    visitor.onInput = [&](const html::HtmlElement& e, const std::string&) {
        setField(fields, e.attribute("name"), e.attribute("value"));
    };
    visitor.onRadio = [&](const html::HtmlElement& e, bool, const std::string& group) {
        setField(fields, group, e.attribute("value"));
    };
    visitor.onSelect = [&](const html::HtmlElement& e, const std::string& value) {
        setField(fields, e.attribute("name"), value);
    };
    visitor.onTextarea = [&](const html::HtmlElement& e, const std::string& text) {
        setField(fields, e.attribute("name"), text);
    };
    visitor.run(page);
}

void ApplyCustomItems(const TUserCostumElements& items, TPostInfo& fields)
{
    for (auto& field : fields) {
        if (field.VARType != VarCustom)
            continue;
        for (const auto& item : items) {
            if (item.Title == field.TPVAR) {
                field.TPVAR = item.Value;
                break;
            }
        }
    }
}

std::string ReplaceAccountTokens(std::string_view text, std::string_view userName, std::string_view password)
{
    return text::PlainReplace(text::PlainReplace(text, "{username}", userName), "{password}", password);
}

} // namespace gw::forum
