#pragma once

#include "HtmlElement.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct _xmlXPathCompExpr;

namespace gw::html {

class HtmlDocument;

// A selector that does not parse, with the character it stopped at (counted from 1 in the whole
// marker, prefix included).
class SelectorError final : public std::runtime_error
{
public:
    SelectorError(std::size_t position, const std::string& message)
        : std::runtime_error("选择器第 " + std::to_string(position) + " 个字符：" + message)
        , m_position(position)
    {
    }
    std::size_t position() const { return m_position; }

private:
    std::size_t m_position;
};

// What a selector matched: an element, or the value of an attribute, a text node or an XPath
// that gives a string or a number.
struct SelectorMatch
{
    std::optional<HtmlElement> element;
    std::string value;
};

// A marker that selects parts of the parsed page instead of cutting its text: "css:" followed by
// a CSS selector (translated to XPath 1.0, so both run on the one document model) or "xpath:"
// followed by an XPath 1.0 expression.
class Selector final
{
public:
    // Whether the marker is a selector; text markers are cut as they always were.
    static bool isSelector(std::string_view marker);
    // Throws SelectorError.
    static Selector parse(std::string_view marker);

    const std::string& xpath() const { return m_xpath; }
    // The matches in document order.
    std::vector<SelectorMatch> select(const HtmlDocument& document) const;

private:
    Selector(std::string xpath, std::shared_ptr<_xmlXPathCompExpr> compiled)
        : m_xpath(std::move(xpath))
        , m_compiled(std::move(compiled))
    {
    }
    std::string m_xpath;
    std::shared_ptr<_xmlXPathCompExpr> m_compiled; // compiled once, when parsed
};

// Whether a rule's marker pair selects (a selector start, no end) instead of cutting text.
inline bool pairSelects(std::string_view start, std::string_view end)
{
    return Selector::isSelector(start) && end.empty();
}

// A CSS selector as XPath 1.0; throws SelectorError with the position inside css (from 0).
std::string cssToXPath(std::string_view css);

// How a rule's marker field takes what its selector matched.
enum class SelectedAs {
    Text, // the text of the first match (a title)
    InnerHtml, // the inner HTML of every match, joined (a body)
    OuterHtml, // every match whole, joined (a list's link area)
    Link, // the first match's href, or the value it selected (a next-page link)
};

// A page parsed once for the selectors of its rule's marker fields.
class SelectablePage final
{
public:
    explicit SelectablePage(std::string_view html);
    ~SelectablePage();
    SelectablePage(const SelectablePage&) = delete;
    SelectablePage& operator=(const SelectablePage&) = delete;

    // What the marker selects, taken as asked; empty when nothing matched. Throws SelectorError.
    std::string take(std::string_view marker, SelectedAs as, std::string_view joiner = {});

private:
    std::string_view m_html;
    std::unique_ptr<HtmlDocument> m_document;
};

} // namespace gw::html
