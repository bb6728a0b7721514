#pragma once

#include "HtmlElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace gw::html {

// The one HTML document model of the suite: libxml2's HTML parser in recover mode, UTF-8 in
// and out, no network, nothing run. Serialisation follows the browser's innerHTML rules
// (lower-case tags, quoted attributes, void elements without end tags).
class HtmlDocument final
{
public:
    // A parsed document takes many times the bytes of its text; larger inputs are not loaded
    // and callers fall back to leaving the HTML as it is.
    static constexpr std::size_t kMaxDocumentBytes = 16u * 1024 * 1024;

    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // A piece of a page, loaded as the content of a body. Null when it cannot be loaded
    // whole (for example nesting deeper than the parser allows).
    static std::unique_ptr<HtmlDocument> loadFragment(std::string_view html);
    // A whole page.
    static std::unique_ptr<HtmlDocument> loadPage(std::string_view html);

    // Every element in document order (a parent before its descendants).
    std::vector<HtmlElement> elements() const;
    // The body's elements only, in document order.
    std::vector<HtmlElement> bodyElements() const;
    std::string bodyInnerHtml() const;

    // Takes a node unlinked from its document. Nodes of a document of ours are freed with the
    // document: freeing them one by one while rewriting a large page leaves the allocator so
    // many small free blocks to sort through on every large allocation that the cost grows
    // faster than the page.
    static void dispose(_xmlNode* node);

    // The body element (null for a document without one), for walks of its nodes text included.
    _xmlNode* body() const;

    // libxml2's own document, for XPath.
    _xmlDoc* document() const { return m_doc; }

private:
    explicit HtmlDocument(_xmlDoc* doc);
    static std::unique_ptr<HtmlDocument> load(std::string_view html);

    _xmlDoc* m_doc;
    std::vector<_xmlNode*> m_disposed;
};

} // namespace gw::html
