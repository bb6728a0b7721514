/*
 * Writes libxml2 nodes back as HTML and extracts the text they would show. Both jobs share one
 * walk with an explicit stack, which calls one function before a node's children and another after
 * them; the first decides whether the children are visited. For markup these calls write the start
 * and end tags. For text they collect content and break marks, and a second pass settles blanks
 * and line breaks.
 */
#include "HtmlSerializer.h"

#include "HtmlEntities.h"

#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gw::html {

namespace {

constexpr std::array<std::string_view, 18> kVoidElements
    = { "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",
        "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr" };
// Text directly inside these is serialised unescaped, and renderedText leaves it out.
constexpr std::array<std::string_view, 8> kRawTextElements
    = { "script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext", "noscript" };
constexpr std::array<std::string_view, 30> kBlockElements
    = { "address", "article", "aside", "blockquote", "center", "dd",  "div",     "dl",    "dt", "fieldset",
        "figure",  "footer",  "form",  "h1",         "h2",     "h3",  "h4",      "h5",    "h6", "header",
        "hr",      "li",      "nav",   "ol",         "p",      "pre", "section", "table", "tr", "ul" };

// Compares bytes exactly, so names must be in lower case, as libxml2's HTML parser delivers them.
template <std::size_t N> bool contains(const std::array<std::string_view, N>& names, const xmlChar* name)
{
    const std::string_view n(reinterpret_cast<const char*>(name));
    for (const auto candidate : names) {
        if (candidate == n)
            return true;
    }
    return false;
}

std::string_view nameOf(const xmlNode* node)
{
    return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

std::string_view contentOf(const xmlNode* node)
{
    return node->content ? std::string_view(reinterpret_cast<const char*>(node->content)) : std::string_view();
}

void openTag(const xmlNode* node, std::string& out)
{
    out += '<';
    out += nameOf(node);
    for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
        out += ' ';
        out += reinterpret_cast<const char*>(attr->name);
        out += "=\"";
        // The string is a copy owned by the caller, hence xmlFree. An attribute without a value
        // still gets its pair of empty quotes.
        if (xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1)) {
            appendEscaped(out, reinterpret_cast<const char*>(value), EscapeFor::Attribute);
            xmlFree(value);
        }
        out += '"';
    }
    out += '>';
}

bool isRawTextParent(const xmlNode* node)
{
    return node->parent && node->parent->type == XML_ELEMENT_NODE && contains(kRawTextElements, node->parent->name);
}

// Writes what stands before a node's children (or the whole node when it has none to visit).
// Returns true when the children are to be visited and an end tag follows them.
bool enter(const xmlNode* node, std::string& out)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
        openTag(node, out);
        // For a void element false means no end tag, and any children it has are not written.
        return !contains(kVoidElements, node->name);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (isRawTextParent(node))
            out += contentOf(node);
        else
            appendEscaped(out, contentOf(node), EscapeFor::Text);
        return false;
    case XML_COMMENT_NODE:
        out += "<!--";
        out += contentOf(node);
        out += "-->";
        return false;
    // Other node types, such as processing instructions, write nothing.
    default:
        return false;
    }
}

// Visits a node and its subtree depth first without recursion (documents may nest deeply).
template <typename Enter, typename Leave> void walk(const xmlNode* root, Enter enterNode, Leave leaveNode)
{
    struct Frame
    {
        const xmlNode* node;
        bool entered;
    };
    std::vector<Frame> stack { { root, false } };
    while (!stack.empty()) {
        Frame& frame = stack.back();
        // The second sight of a frame: what was pushed above it has been popped, so its children
        // are done.
        if (frame.entered) {
            leaveNode(frame.node);
            stack.pop_back();
            continue;
        }
        frame.entered = true;
        // Copied out because push_back below may move the stack's storage and leave the frame
        // reference dangling; entered is set beforehand for the same reason.
        const xmlNode* node = frame.node;
        if (!enterNode(node)) {
            stack.pop_back();
            continue;
        }
        std::vector<const xmlNode*> children;
        for (const xmlNode* child = node->children; child; child = child->next)
            children.push_back(child);
        // Pushed last to first, so that the first child lies on top and is visited next.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back({ *it, false });
    }
}

} // namespace

// The closing function runs just for nodes where enter returned true, so text, comments and void
// elements get no end tag.
void serializeNode(const xmlNode* node, std::string& out)
{
    walk(
        node, [&](const xmlNode* n) { return enter(n, out); },
        [&](const xmlNode* n) {
            out += "</";
            out += nameOf(n);
            out += '>';
        });
}

void serializeChildren(const xmlNode* node, std::string& out)
{
    for (const xmlNode* child = node->children; child; child = child->next)
        serializeNode(child, out);
}

// Works in two passes: the walk gathers text and break marks, then the loop collapses them. Lines
// are parted by CR LF, with none at either end of the result.
std::string renderedText(const xmlNode* node)
{
    // Marks a forced line break while collecting; documents hold no NUL bytes.
    constexpr char kBreak = '\0';
    std::string raw;
    const auto isBlock
        = [](const xmlNode* n) { return n->type == XML_ELEMENT_NODE && contains(kBlockElements, n->name); };
    walk(
        node,
        [&](const xmlNode* n) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (!isRawTextParent(n))
                    raw += contentOf(n);
                return false;
            }
            if (n->type != XML_ELEMENT_NODE)
                return false;
            if (nameOf(n) == "br" || isBlock(n))
                raw += kBreak;
            return nameOf(n) != "script" && nameOf(n) != "style";
        },
        [&](const xmlNode* n) {
            // The mark on leaving keeps text that follows the block off its last line.
            // Neighbouring marks merge into one break in the loop below.
            if (isBlock(n))
                raw += kBreak;
        });

    // Runs of blanks become one space; line breaks survive, without blanks around them.
    std::string out;
    // At most one of these is set, and a break wins. For "a", blank, mark, blank, "b" the mark
    // clears the pending space and the second blank can't set it again, so the result is "a", CR
    // LF, "b".
    bool pendingSpace = false;
    bool pendingBreak = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == kBreak) {
            pendingBreak = true;
            pendingSpace = false;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            pendingSpace = !pendingBreak;
        } else if (c == '\xC2' && i + 1 < raw.size() && raw[i + 1] == '\xA0') {
            // A non-breaking space shows as a space and is not collapsed away.
            if (pendingBreak && !out.empty())
                out += "\r\n";
            // Clearing the flags drops an ordinary blank that came just before; two no-break
            // spaces in a row still give two spaces.
            pendingBreak = pendingSpace = false;
            out += ' ';
            ++i;
        } else {
            if (pendingBreak && !out.empty())
                out += "\r\n";
            else if (pendingSpace && !out.empty())
                out += ' ';
            pendingBreak = pendingSpace = false;
            out += c;
        }
    }
    return out;
}

} // namespace gw::html
