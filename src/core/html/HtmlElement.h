#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace gw::html {

// A handle on one element of an HtmlDocument; valid while the document lives and the element
// has not been removed or replaced.
class HtmlElement final
{
public:
    explicit HtmlElement(_xmlNode* node)
        : m_node(node)
    {
    }

    // Upper-case, as the DOM reports it ("A", "IMG").
    std::string tagName() const;
    bool hasAttribute(const char* name) const;
    // Empty when the attribute is missing; names compare without regard to case.
    std::string attribute(const char* name) const;
    void setAttribute(const char* name, std::string_view value);

    std::string innerHtml() const;
    std::string outerHtml() const;
    // What a browser shows: tags gone, entities decoded, white space collapsed.
    std::string text() const;
    // The text content exactly as the document holds it (a textarea's value).
    std::string rawText() const;
    std::vector<HtmlElement> childElements() const;
    // The nearest enclosing element with that tag name (any case), if any.
    std::optional<HtmlElement> closest(const char* tagName) const;

    // The element gives way to plain text (not parsed as HTML).
    void replaceWithText(std::string_view text);
    // The element gives way to its children, with plain text before and after them.
    void replaceWithChildren(std::string_view before = {}, std::string_view after = {});
    void remove();

    _xmlNode* node() const { return m_node; }

private:
    _xmlNode* m_node;
};

} // namespace gw::html
