/*
 * Reads and rewrites single elements of a libxml2 tree through a bare node pointer. Queries copy
 * their result into a std::string and free what libxml2 allocated. The replacing methods insert
 * siblings in front of the element and end in remove(), which unlinks the node and hands it to
 * HtmlDocument::dispose. After that the handle holds null, so no other method may be called on it.
 */
#include "HtmlElement.h"

#include "core/text/AsciiCase.h"

#include "HtmlDocument.h"

#include "HtmlSerializer.h"

#include <libxml/tree.h>

#include <algorithm>

namespace gw::html {

namespace {

const xmlChar* xml(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// libxml2 keeps HTML attribute names as written; the DOM compares them without case.
xmlAttr* findAttribute(xmlNode* node, const char* name)
{
    for (xmlAttr* attr = node->properties; attr; attr = attr->next) {
        if (xmlStrcasecmp(attr->name, xml(name)) == 0)
            return attr;
    }
    return nullptr;
}

void insertTextBefore(xmlNode* anchor, std::string_view text)
{
    if (text.empty())
        return;
    // A text node holds its characters literally: "<b>" inserted here is three characters, not an
    // element.
    xmlNode* node
        = xmlNewDocTextLen(anchor->doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
    // libxml2 may merge the new node into a neighbouring text node and free it, so the pointer is
    // not used after a successful insert.
    if (node && !xmlAddPrevSibling(anchor, node))
        xmlFreeNode(node);
}

} // namespace

std::string HtmlElement::tagName() const
{
    return text::toAsciiUpper(m_node->name ? reinterpret_cast<const char*>(m_node->name) : "");
}

bool HtmlElement::hasAttribute(const char* name) const
{
    return findAttribute(m_node, name) != nullptr;
}

std::string HtmlElement::attribute(const char* name) const
{
    const xmlAttr* attr = findAttribute(m_node, name);
    if (!attr)
        return {};
    // An attribute without a value reads as an empty string, just like a missing one; hasAttribute
    // tells them apart.
    xmlChar* value = xmlNodeListGetString(m_node->doc, attr->children, 1);
    std::string out = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

void HtmlElement::setAttribute(const char* name, std::string_view value)
{
    const std::string v(value);
    // xmlSetProp compares names with case, so the stored spelling is reused: setting "href" beside
    // "HREF" would add a second attribute.
    if (xmlAttr* attr = findAttribute(m_node, name))
        xmlSetProp(m_node, attr->name, xml(v.c_str()));
    else
        xmlSetProp(m_node, xml(name), xml(v.c_str()));
}

std::string HtmlElement::innerHtml() const
{
    std::string out;
    serializeChildren(m_node, out);
    return out;
}

std::string HtmlElement::outerHtml() const
{
    std::string out;
    serializeNode(m_node, out);
    return out;
}

std::string HtmlElement::text() const
{
    return renderedText(m_node);
}

std::string HtmlElement::rawText() const
{
    xmlChar* content = xmlNodeGetContent(m_node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return out;
}

std::vector<HtmlElement> HtmlElement::childElements() const
{
    std::vector<HtmlElement> children;
    for (xmlNode* child = m_node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            children.emplace_back(child);
    }
    return children;
}

std::optional<HtmlElement> HtmlElement::closest(const char* tagName) const
{
    // The search starts at the parent, so an element is never its own match.
    for (xmlNode* node = m_node->parent; node; node = node->parent) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, xml(tagName)) == 0)
            return HtmlElement(node);
    }
    return std::nullopt;
}

void HtmlElement::replaceWithText(std::string_view text)
{
    insertTextBefore(m_node, text);
    remove();
}

void HtmlElement::replaceWithChildren(std::string_view before, std::string_view after)
{
    insertTextBefore(m_node, before);
    // The first child is moved each time and lands directly before this element, so children a, b
    // end up as a, b in the parent.
    while (xmlNode* child = m_node->children) {
        xmlUnlinkNode(child);
        if (!xmlAddPrevSibling(m_node, child))
            xmlFreeNode(child);
    }
    insertTextBefore(m_node, after);
    remove();
}

void HtmlElement::remove()
{
    // Disposed nodes are freed separately from the tree, so one that was still linked would be
    // freed twice.
    xmlUnlinkNode(m_node);
    HtmlDocument::dispose(m_node);
    m_node = nullptr;
}

} // namespace gw::html
