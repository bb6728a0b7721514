/*
 * Converts an HTML fragment to Markdown by parsing it and walking the body's nodes recursively. A
 * Writer appends to one output string and tracks whether it stands at the start of a line, which
 * governs blanks, escapes and breaks. Parts that need marks around them or a prefix on their
 * lines, such as emphasis, links, list items and quotes, are rendered by a nested Writer first and
 * then added as finished text. Input that can't be loaded comes back as escaped text.
 */
#include "HtmlToMarkdown.h"

#include "HtmlDocument.h"
#include "core/text/LineList.h"

#include <libxml/tree.h>

#include <cstring>

namespace gw::html {

namespace {

// Deeper nesting is read as text: no article needs it, and the walk recurses.
constexpr int kMaxDepth = 200;

bool named(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool namedAny(const xmlNode* node, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (named(node, name))
            return true;
    return false;
}

// A missing attribute and an empty one both give an empty string. xmlGetProp returns a copy that
// has to be freed.
std::string attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value)
        return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return out;
}

// Text as it stands in Markdown: what would start markup is escaped.
std::string escapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
        case '*':
        case '_':
        case '`':
        case '[':
        case ']':
            out += '\\';
            out += c;
            break;
        case '<':
            out += "&lt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A link target: spaces and parentheses would end it.
std::string escapeAddress(std::string_view address)
{
    std::string out;
    for (const char c : text::trimmed(address)) {
        if (c == ' ')
            out += "%20";
        else if (c == '(')
            out += "%28";
        else if (c == ')')
            out += "%29";
        else
            out += c;
    }
    return out;
}

class Writer
{
public:
    std::string finish() { return std::string(text::trimmed(m_out)); }

    // The depth grows by one per level, across nested Writers too, so kMaxDepth bounds the whole
    // recursion.
    void blocks(const xmlNode* parent, int depth)
    {
        for (const xmlNode* child = parent->children; child; child = child->next)
            node(child, depth);
    }

private:
    void blankLine()
    {
        trimLineEnd();
        if (m_out.empty())
            return;
        // Tops up to two newlines, so the calls after one block and before the next leave a single
        // blank line between them. Empty output has returned above, so the result doesn't open
        // with blank lines.
        while (!m_out.ends_with("\n\n"))
            m_out += '\n';
        m_lineStart = true;
    }
    // Ends the line unless it is ended already; a <br> always breaks.
    void lineBreak(bool always = false)
    {
        trimLineEnd();
        // With always set, a line that has ended gets another newline: "a", br, br, "b" gives
        // "a\n\nb". A plain call adds nothing there.
        if (!m_out.empty() && (always || !m_out.ends_with('\n')))
            m_out += '\n';
        m_lineStart = true;
    }
    void trimLineEnd()
    {
        while (!m_out.empty() && m_out.back() == ' ')
            m_out.pop_back();
    }
    void append(std::string_view text)
    {
        // An empty piece must leave m_lineStart set, or the next text would miss its line-start
        // escape.
        if (text.empty())
            return;
        m_out += text;
        m_lineStart = false;
    }
    void textNode(const xmlNode* node)
    {
        const std::string_view raw(reinterpret_cast<const char*>(node->content));
        std::string collapsed;
        bool space = false;
        for (const char c : raw) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                space = true;
                continue;
            }
            // A leading blank is kept where it parts this text from output on the same line that
            // doesn't end in a space. After a bold word the text "  c" adds " c"; at a line start
            // it adds "c".
            if (space && !collapsed.empty())
                collapsed += ' ';
            else if (space && !m_lineStart && !m_out.empty() && m_out.back() != ' ')
                collapsed += ' ';
            space = false;
            collapsed += c;
        }
        if (space && (!collapsed.empty() || (!m_lineStart && !m_out.empty() && m_out.back() != ' ')))
            collapsed += ' ';
        // Escaped before the line-start backslash goes in, since escapeText would double it: "- x"
        // ends up as "\- x".
        std::string escaped = escapeText(collapsed);
        // What starts a line would be read as a heading, quote, list or rule.
        if (m_lineStart && !escaped.empty()
            && (escaped[0] == '#' || escaped[0] == '>' || escaped[0] == '-' || escaped[0] == '+' || escaped[0] == '='))
            escaped.insert(0, "\\");
        if (m_lineStart && escaped == " ")
            return;
        append(escaped);
    }
    // The children rendered on their own, for a part that wraps or prefixes them.
    std::string inner(const xmlNode* node, int depth)
    {
        Writer writer;
        writer.blocks(node, depth + 1);
        return writer.finish();
    }
    void wrapped(const xmlNode* node, int depth, std::string_view mark)
    {
        // The nested Writer trims its content, so the marks touch the words, as Markdown needs:
        // "** b **" isn't bold. Empty content leaves no bare marks.
        const std::string content = inner(node, depth);
        if (content.empty())
            return;
        append(std::string(mark) + content + std::string(mark));
    }
    void prefixed(const std::string& content, std::string_view first, std::string_view rest)
    {
        std::size_t start = 0;
        bool firstLine = true;
        // The <= lets empty content through once, so an empty item still gets its marker. For
        // "a\n\nb" a quote gives "> a\n>\n> b" and a bullet "- a\n\n  b".
        while (start <= content.size()) {
            const std::size_t end = std::min(content.find('\n', start), content.size());
            const std::string_view line = std::string_view(content).substr(start, end - start);
            if (!firstLine)
                m_out += '\n';
            const std::string_view prefix = firstLine ? first : rest;
            // A quote keeps its ">" on an empty line; a list's indent goes.
            m_out += line.empty() ? std::string(text::trimmed(prefix)) : std::string(prefix);
            m_out += line;
            firstLine = false;
            start = end + 1;
        }
        m_lineStart = false;
    }
    // Each item is rendered apart and its later lines are indented by the marker's width, four
    // spaces under "10. ", so that nested lists and paragraphs stay part of it. Numbering starts
    // at 1; children other than li are skipped.
    void list(const xmlNode* node, int depth, bool ordered)
    {
        blankLine();
        int number = 0;
        for (const xmlNode* item = node->children; item; item = item->next) {
            if (!named(item, "li"))
                continue;
            const std::string marker = ordered ? std::to_string(++number) + ". " : "- ";
            const std::string content = inner(item, depth);
            // The first item follows the blank line or opens the output and needs no break; a
            // later one has to end its predecessor's line.
            if (number > 1 || (!ordered && !m_out.empty() && !m_out.ends_with("\n\n")))
                lineBreak();
            prefixed(content, marker, std::string(marker.size(), ' '));
        }
        blankLine();
    }
    void node(const xmlNode* node, int depth)
    {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            textNode(node);
            return;
        }
        if (node->type != XML_ELEMENT_NODE)
            return;
        // Past the depth limit a subtree is added as bare text, its structure gone. Within it, the
        // elements named here are dropped with their content.
        if (depth > kMaxDepth || namedAny(node, { "script", "style", "noscript", "template", "head", "title" })) {
            if (depth > kMaxDepth) {
                xmlChar* text = xmlNodeGetContent(node);
                if (text) {
                    append(escapeText(reinterpret_cast<const char*>(text)));
                    xmlFree(text);
                }
            }
            return;
        }
        if (namedAny(node, { "h1", "h2", "h3", "h4", "h5", "h6" })) {
            blankLine();
            const std::string content = inner(node, depth);
            // The second character of the name is the level: for h3, '3' - '0' is 3, giving "###".
            if (!content.empty())
                append(std::string(static_cast<std::size_t>(node->name[1] - '0'), '#') + " " + content);
            blankLine();
        } else if (namedAny(
                       node,
                       { "p", "div", "section", "article", "header", "footer", "figure", "table", "center", "dl" })) {
            blankLine();
            blocks(node, depth + 1);
            blankLine();
        } else if (namedAny(node, { "tr", "dt", "dd", "figcaption" })) {
            lineBreak();
            blocks(node, depth + 1);
            lineBreak();
        } else if (namedAny(node, { "td", "th" })) {
            if (!m_lineStart)
                append(" ");
            blocks(node, depth + 1);
        } else if (named(node, "br")) {
            lineBreak(true);
        } else if (named(node, "hr")) {
            // The blank line before is needed: dashes right under text would make that text a
            // heading.
            blankLine();
            append("---");
            blankLine();
        } else if (namedAny(node, { "b", "strong" })) {
            wrapped(node, depth, "**");
        } else if (namedAny(node, { "i", "em" })) {
            wrapped(node, depth, "*");
        } else if (namedAny(node, { "s", "strike", "del" })) {
            wrapped(node, depth, "~~");
        } else if (named(node, "code")) {
            xmlChar* text = xmlNodeGetContent(node);
            const std::string code = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            // The code stays unescaped, since a code span shows backslashes and entities
            // literally. With a backtick inside, double marks and inner spaces keep it from ending
            // the span.
            if (!code.empty())
                append(code.find('`') == std::string::npos ? "`" + code + "`" : "`` " + code + " ``");
        } else if (named(node, "pre")) {
            xmlChar* text = xmlNodeGetContent(node);
            std::string code = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            while (code.ends_with('\n'))
                code.pop_back();
            blankLine();
            append("```\n" + code + "\n```");
            blankLine();
        } else if (named(node, "a")) {
            const std::string href = attribute(node, "href");
            const std::string content = inner(node, depth);
            // Without a usable target just the content is kept. It is Markdown already, so it
            // isn't escaped again, and an image inside a link stays an image. A link with no
            // content writes nothing.
            if (href.empty() || href.starts_with("javascript:") || href.starts_with("#"))
                append(content);
            else if (!content.empty())
                append("[" + content + "](" + escapeAddress(href) + ")");
        } else if (named(node, "img")) {
            const std::string src = attribute(node, "src");
            if (!src.empty())
                append("![" + escapeText(text::trimmed(attribute(node, "alt"))) + "](" + escapeAddress(src) + ")");
        } else if (named(node, "ul")) {
            list(node, depth, false);
        } else if (named(node, "ol")) {
            list(node, depth, true);
        } else if (named(node, "li")) {
            // An item outside a list reads as one.
            lineBreak();
            prefixed(inner(node, depth), "- ", "  ");
            lineBreak();
        } else if (named(node, "blockquote")) {
            blankLine();
            prefixed(inner(node, depth), "> ", "> ");
            blankLine();
        } else {
            // Elements not named above, such as span, add no marks; their children go straight
            // into this Writer.
            blocks(node, depth + 1);
        }
    }

    std::string m_out;
    // True until something is written on the current line. prefixed adds to m_out directly, so it
    // has to clear this itself.
    bool m_lineStart = true;
};

} // namespace

std::string htmlToMarkdown(std::string_view html)
{
    const auto document = HtmlDocument::loadFragment(html);
    // Loading fails, for example, for input over the size limit or nested too deep; the whole
    // input, tags included, is then escaped and returned.
    if (!document || !document->body())
        return escapeText(html);
    Writer writer;
    writer.blocks(document->body(), 0);
    return writer.finish();
}

} // namespace gw::html
