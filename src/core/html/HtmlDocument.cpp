#include "HtmlDocument.h"

#include "HtmlSerializer.h"
#include "core/text/Utf8.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace gw::html {

namespace {

// Never fetch, never trust a charset the page declares (text arrives as UTF-8), keep going
// after errors, and lift libxml2's limits on text size and depth as far as it allows.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
    | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE | HTML_PARSE_COMPACT;

xmlNode* bodyOf(xmlDoc* doc)
{
    xmlNode* root = xmlDocGetRootElement(doc);
    for (xmlNode* child = root ? root->children : nullptr; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE
            && xmlStrcasecmp(child->name, reinterpret_cast<const xmlChar*>("body")) == 0)
            return child;
    }
    return nullptr;
}

// Pre-order without recursion: documents may nest deeply.
void collectElements(xmlNode* root, std::vector<HtmlElement>& out)
{
    std::vector<xmlNode*> stack { root };
    while (!stack.empty()) {
        xmlNode* node = stack.back();
        stack.pop_back();
        if (node->type != XML_ELEMENT_NODE)
            continue;
        out.emplace_back(node);
        for (xmlNode* child = node->last; child; child = child->prev)
            stack.push_back(child);
    }
}

} // namespace

HtmlDocument::HtmlDocument(xmlDoc* doc)
    : m_doc(doc)
{
    m_doc->_private = this;
}

HtmlDocument::~HtmlDocument()
{
    // Before the document: the nodes' names live in its dictionary.
    for (xmlNode* node : m_disposed)
        xmlFreeNode(node);
    xmlFreeDoc(m_doc);
}

xmlNode* HtmlDocument::body() const
{
    return bodyOf(m_doc);
}

void HtmlDocument::dispose(xmlNode* node)
{
    auto* owner = node->doc ? static_cast<HtmlDocument*>(node->doc->_private) : nullptr;
    if (owner)
        owner->m_disposed.push_back(node);
    else
        xmlFreeNode(node);
}

std::unique_ptr<HtmlDocument> HtmlDocument::load(std::string_view input)
{
    // libxml2 stops at a NUL byte and keeps invalid bytes as they are; browsers drop NULs and
    // show U+FFFD for bad bytes, and so do we, so that the document is clean UTF-8.
    std::string cleaned;
    std::string_view html = input;
    if (input.find('\0') != std::string_view::npos || !text::isValidUtf8(input)) {
        cleaned = text::toValidUtf8(input);
        std::erase(cleaned, '\0');
        html = cleaned;
    }
    if (html.size() > kMaxDocumentBytes)
        return nullptr;
    htmlParserCtxtPtr context = htmlNewParserCtxt();
    if (!context)
        return nullptr;
    xmlDoc* doc
        = htmlCtxtReadMemory(context, html.data(), static_cast<int>(html.size()), nullptr, "UTF-8", kParseOptions);
    // A parser that stopped early (too deep, out of memory) left part of the page out.
    const bool halted = context->disableSAX != 0;
    htmlFreeParserCtxt(context);
    if (!doc || halted) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return std::unique_ptr<HtmlDocument>(new HtmlDocument(doc));
}

std::unique_ptr<HtmlDocument> HtmlDocument::loadFragment(std::string_view html)
{
    // An explicit body keeps libxml2 from wrapping leading text in an implied paragraph.
    std::string page;
    page.reserve(html.size() + 40);
    page += "<html><head></head><body>";
    page += html;
    page += "</body></html>";
    return load(page);
}

std::unique_ptr<HtmlDocument> HtmlDocument::loadPage(std::string_view html)
{
    return load(html);
}

std::vector<HtmlElement> HtmlDocument::elements() const
{
    std::vector<HtmlElement> out;
    if (xmlNode* root = xmlDocGetRootElement(m_doc))
        collectElements(root, out);
    return out;
}

std::vector<HtmlElement> HtmlDocument::bodyElements() const
{
    std::vector<HtmlElement> out;
    if (xmlNode* body = bodyOf(m_doc)) {
        for (xmlNode* child = body->children; child; child = child->next)
            collectElements(child, out);
    }
    return out;
}

std::string HtmlDocument::bodyInnerHtml() const
{
    std::string out;
    if (xmlNode* body = bodyOf(m_doc))
        serializeChildren(body, out);
    return out;
}

} // namespace gw::html
