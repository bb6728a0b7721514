#include "Selector.h"

#include "HtmlDocument.h"
#include "core/text/AsciiCase.h"
#include "core/text/Utf8.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace gw::html {

namespace {

constexpr std::string_view kCss = "css:";
constexpr std::string_view kXPath = "xpath:";

// Characters (not bytes) before offset, plus one: where a user counts from.
std::size_t characterPosition(std::string_view text, std::size_t offset)
{
    return text::utf8Length(text.substr(0, std::min(offset, text.size()))) + 1;
}

// An XPath 1.0 string literal of any text (1.0 has no escapes: concat() joins both quotes).
std::string literal(std::string_view text)
{
    if (text.find('\'') == std::string_view::npos)
        return "'" + std::string(text) + "'";
    if (text.find('"') == std::string_view::npos)
        return "\"" + std::string(text) + "\"";
    std::string out = "concat(";
    std::size_t pos = 0;
    for (std::size_t quote = text.find('\''); quote != std::string_view::npos; quote = text.find('\'', pos)) {
        out += "'" + std::string(text.substr(pos, quote - pos)) + "',\"'\",";
        pos = quote + 1;
    }
    return out + "'" + std::string(text.substr(pos)) + "')";
}

// A recursive-descent reading of the CSS selectors pages are usually cut by: type, universal,
// #id, .class, [attribute] with = ~= |= ^= $= *=, the combinators, :first-child, :last-child,
// :only-child, :nth-child(), :nth-of-type(), :first-of-type, :last-of-type, :empty, :not() of a
// compound, and :contains("text") as collectors know it.
class CssReader
{
public:
    explicit CssReader(std::string_view css)
        : m_css(css)
    {
    }

    std::string groups()
    {
        std::string out;
        for (;;) {
            skipSpace();
            out += (out.empty() ? "" : " | ") + selector();
            skipSpace();
            if (atEnd())
                return out;
            if (peek() != ',')
                fail("expected \",\" or the end");
            ++m_pos;
        }
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw SelectorError(m_pos, message); }
    bool atEnd() const { return m_pos >= m_css.size(); }
    char peek() const { return atEnd() ? '\0' : m_css[m_pos]; }
    bool skipSpace()
    {
        const std::size_t start = m_pos;
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek())))
            ++m_pos;
        return m_pos > start;
    }

    static bool identChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'
            || (static_cast<unsigned char>(c) & 0x80) != 0;
    }

    std::string identifier(const char* what)
    {
        std::string out;
        while (!atEnd()) {
            if (peek() == '\\' && m_pos + 1 < m_css.size()) {
                out += m_css[m_pos + 1];
                m_pos += 2;
            } else if (identChar(peek())) {
                out += peek();
                ++m_pos;
            } else {
                break;
            }
        }
        if (out.empty())
            fail(std::string("expected ") + what);
        return out;
    }

    std::string quoted()
    {
        const char quote = peek();
        ++m_pos;
        std::string out;
        while (!atEnd() && peek() != quote) {
            if (peek() == '\\' && m_pos + 1 < m_css.size())
                ++m_pos;
            out += peek();
            ++m_pos;
        }
        if (atEnd())
            fail("a string that never ends");
        ++m_pos;
        return out;
    }

    std::string selector()
    {
        std::string out = "descendant-or-self::" + compound(Step::Descendant);
        for (;;) {
            const bool spaced = skipSpace();
            if (atEnd() || peek() == ',')
                return out;
            const char c = peek();
            if (c == '>' || c == '+' || c == '~') {
                ++m_pos;
                skipSpace();
                out += c == '>' ? "/" + compound(Step::Child)
                    : c == '+'  ? "/" + compound(Step::Adjacent)
                                : "/" + compound(Step::Sibling);
            } else if (spaced) {
                out += "/descendant::" + compound(Step::Descendant);
            } else {
                fail("unexpected character");
            }
        }
    }

    enum class Step { Descendant, Child, Adjacent, Sibling };

    std::string compound(Step step)
    {
        const std::size_t start = m_pos;
        std::string type = "*";
        if (peek() == '*')
            ++m_pos;
        else if (identChar(peek()))
            type = text::toAsciiLower(identifier("an element name"));
        const std::vector<std::string> conditions = simpleConditions(type);
        if (m_pos == start)
            fail("expected a selector");
        std::string joined;
        for (const auto& condition : conditions)
            joined += "[" + condition + "]";
        switch (step) {
        case Step::Adjacent:
            return "following-sibling::*[1]" + (type == "*" ? std::string() : "[self::" + type + "]") + joined;
        case Step::Sibling:
            return "following-sibling::" + type + joined;
        case Step::Child:
        case Step::Descendant:
            break;
        }
        return type + joined;
    }

    std::vector<std::string> simpleConditions(const std::string& type)
    {
        std::vector<std::string> conditions;
        for (;;) {
            const char c = peek();
            if (c == '#') {
                ++m_pos;
                conditions.push_back("@id=" + literal(identifier("an id")));
            } else if (c == '.') {
                ++m_pos;
                conditions.push_back(word("@class", identifier("a class name")));
            } else if (c == '[') {
                conditions.push_back(attribute());
            } else if (c == ':') {
                conditions.push_back(pseudo(type));
            } else {
                break;
            }
        }
        return conditions;
    }

    static std::string word(const std::string& attribute, const std::string& value)
    {
        return "contains(concat(' ',normalize-space(" + attribute + "),' '),' " + value + " ')";
    }

    std::string attribute()
    {
        ++m_pos; // [
        skipSpace();
        const std::string name = "@" + text::toAsciiLower(identifier("an attribute name"));
        skipSpace();
        if (peek() == ']') {
            ++m_pos;
            return name;
        }
        std::string op;
        if (peek() == '=') {
            op = "=";
            ++m_pos;
        } else if (m_pos + 1 < m_css.size() && m_css[m_pos + 1] == '='
                   && std::string_view("~|^$*").find(peek()) != std::string_view::npos) {
            op = std::string(1, peek()) + "=";
            m_pos += 2;
        } else {
            fail("expected \"]\" or an operator");
        }
        skipSpace();
        const std::string value = peek() == '"' || peek() == '\'' ? quoted() : identifier("a value");
        skipSpace();
        if (peek() != ']')
            fail("expected \"]\"");
        ++m_pos;
        const std::string v = literal(value);
        if (op == "=")
            return name + "=" + v;
        if (op == "~=")
            return word(name, value);
        if (op == "|=")
            return name + "=" + v + " or starts-with(" + name + "," + literal(value + "-") + ")";
        if (op == "^=")
            return "starts-with(" + name + "," + v + ")";
        if (op == "$=")
            return "substring(" + name + ",string-length(" + name + ")-string-length(" + v + ")+1)=" + v;
        return "contains(" + name + "," + v + ")";
    }

    // an+b as a condition on p, the element's position among its siblings.
    std::string nth(const std::string& p)
    {
        skipSpace();
        std::size_t close = m_css.find(')', m_pos);
        if (close == std::string_view::npos)
            fail("expected \")\"");
        std::string text;
        for (char c : m_css.substr(m_pos, close - m_pos)) {
            if (!std::isspace(static_cast<unsigned char>(c)))
                text += c;
        }
        text = text::toAsciiLower(text);
        long a = 0;
        long b = 0;
        try {
            if (text == "odd") {
                a = 2, b = 1;
            } else if (text == "even") {
                a = 2, b = 0;
            } else if (const auto n = text.find('n'); n == std::string::npos) {
                b = std::stol(text);
            } else {
                const std::string head = text.substr(0, n);
                a = head.empty() || head == "+" ? 1 : head == "-" ? -1 : std::stol(head);
                const std::string tail = text.substr(n + 1);
                b = tail.empty() ? 0 : std::stol(tail);
            }
        } catch (const std::exception&) {
            fail("expected an+b, odd or even");
        }
        m_pos = close + 1;
        const std::string bs = std::to_string(b);
        if (a == 0)
            return p + "=" + bs;
        if (a > 0)
            return p + ">=" + bs + " and (" + p + "-" + bs + ") mod " + std::to_string(a) + "=0";
        return p + "<=" + bs + " and (" + bs + "-" + p + ") mod " + std::to_string(-a) + "=0";
    }

    std::string pseudo(const std::string& type)
    {
        const std::size_t start = m_pos;
        ++m_pos; // :
        const std::string name = text::toAsciiLower(identifier("a pseudo-class"));
        const bool call = peek() == '(';
        if (call)
            ++m_pos;
        const std::string siblings = type == "*" ? "*" : type;
        if (!call) {
            if (name == "first-child")
                return "not(preceding-sibling::*)";
            if (name == "last-child")
                return "not(following-sibling::*)";
            if (name == "only-child")
                return "not(preceding-sibling::*) and not(following-sibling::*)";
            if (name == "first-of-type" && type != "*")
                return "not(preceding-sibling::" + type + ")";
            if (name == "last-of-type" && type != "*")
                return "not(following-sibling::" + type + ")";
            if (name == "empty")
                return "not(*) and not(normalize-space())";
        } else if (name == "nth-child") {
            return nth("(count(preceding-sibling::*)+1)");
        } else if (name == "nth-of-type" && type != "*") {
            return nth("(count(preceding-sibling::" + type + ")+1)");
        } else if (name == "contains") {
            skipSpace();
            if (peek() != '"' && peek() != '\'')
                fail("expected a quoted text");
            const std::string text = quoted();
            skipSpace();
            if (peek() != ')')
                fail("expected \")\"");
            ++m_pos;
            return "contains(string(.)," + literal(text) + ")";
        } else if (name == "not") {
            skipSpace();
            std::string inner = "*";
            if (peek() == '*')
                ++m_pos;
            else if (identChar(peek()))
                inner = text::toAsciiLower(identifier("an element name"));
            std::vector<std::string> conditions = simpleConditions(inner);
            if (inner != "*")
                conditions.insert(conditions.begin(), "self::" + inner);
            if (conditions.empty())
                fail("expected a selector");
            skipSpace();
            if (peek() != ')')
                fail("expected \")\"");
            ++m_pos;
            std::string joined;
            for (const auto& condition : conditions)
                joined += (joined.empty() ? "" : " and ") + ("(" + condition + ")");
            return "not(" + joined + ")";
        }
        m_pos = start;
        fail("a pseudo-class this program does not know: :" + name);
    }

    std::string_view m_css;
    std::size_t m_pos = 0;
};

struct XPathError
{
    bool failed = false;
    int offset = -1;
    std::string message;
};

void recordXPathError(void* data, const xmlError* error)
{
    auto* recorded = static_cast<XPathError*>(data);
    if (!error || recorded->failed)
        return;
    recorded->failed = true;
    recorded->offset = error->int1;
    recorded->message = error->message ? error->message : "not an XPath expression";
    while (!recorded->message.empty() && (recorded->message.back() == '\n' || recorded->message.back() == ' '))
        recorded->message.pop_back();
}

struct ContextFree
{
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct CompiledFree
{
    void operator()(xmlXPathCompExpr* compiled) const { xmlXPathFreeCompExpr(compiled); }
};
struct ObjectFree
{
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// Compiles the expression, or throws with the offset libxml2 stopped at.
std::unique_ptr<xmlXPathCompExpr, CompiledFree> compile(xmlXPathContext* context, const std::string& expression,
                                                        std::size_t prefix, std::string_view marker)
{
    XPathError error;
    context->error = reinterpret_cast<xmlStructuredErrorFunc>(&recordXPathError);
    context->userData = &error;
    std::unique_ptr<xmlXPathCompExpr, CompiledFree> compiled(
        xmlXPathCtxtCompile(context, reinterpret_cast<const xmlChar*>(expression.c_str())));
    context->error = nullptr;
    context->userData = nullptr;
    if (!compiled) {
        const std::size_t offset = error.offset >= 0 ? static_cast<std::size_t>(error.offset) : 0;
        throw SelectorError(characterPosition(marker, prefix + offset),
                            error.message.empty() ? std::string("not an XPath expression") : error.message);
    }
    return compiled;
}

} // namespace

bool Selector::isSelector(std::string_view marker)
{
    return marker.starts_with(kCss) || marker.starts_with(kXPath);
}

std::string cssToXPath(std::string_view css)
{
    if (css.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw SelectorError(0, "an empty selector");
    return CssReader(css).groups();
}

Selector Selector::parse(std::string_view marker)
{
    std::string expression;
    std::size_t prefix = 0;
    if (marker.starts_with(kCss)) {
        prefix = kCss.size();
        try {
            expression = cssToXPath(marker.substr(prefix));
        } catch (const SelectorError& error) {
            const std::string what = error.what();
            const std::string message = what.substr(what.find("：") + std::string_view("：").size());
            throw SelectorError(characterPosition(marker, prefix + error.position()), message);
        }
    } else if (marker.starts_with(kXPath)) {
        prefix = kXPath.size();
        expression = std::string(marker.substr(prefix));
        if (expression.find_first_not_of(" \t\r\n") == std::string::npos)
            throw SelectorError(characterPosition(marker, prefix), "an empty selector");
    } else {
        throw SelectorError(1, "a selector begins with \"css:\" or \"xpath:\"");
    }
    // Checked against an empty document: a bad expression is refused before any page is read.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> empty(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc);
    std::unique_ptr<xmlXPathContext, ContextFree> context(xmlXPathNewContext(empty.get()));
    std::shared_ptr<xmlXPathCompExpr> compiled(compile(context.get(), expression, prefix, marker).release(),
                                               xmlXPathFreeCompExpr);
    return Selector(std::move(expression), std::move(compiled));
}

std::vector<SelectorMatch> Selector::select(const HtmlDocument& document) const
{
    std::unique_ptr<xmlXPathContext, ContextFree> context(xmlXPathNewContext(document.document()));
    // Relative paths (every CSS selector) start at the document itself.
    context->node = reinterpret_cast<xmlNode*>(document.document());
    std::unique_ptr<xmlXPathObject, ObjectFree> result(xmlXPathCompiledEval(m_compiled.get(), context.get()));
    std::vector<SelectorMatch> matches;
    if (!result)
        return matches;
    const auto content = [](xmlNode* node) {
        xmlChar* text = xmlNodeGetContent(node);
        std::string value = text ? reinterpret_cast<const char*>(text) : "";
        xmlFree(text);
        return value;
    };
    switch (result->type) {
    case XPATH_NODESET:
        for (int i = 0; result->nodesetval && i < result->nodesetval->nodeNr; ++i) {
            xmlNode* node = result->nodesetval->nodeTab[i];
            if (node->type == XML_ELEMENT_NODE)
                matches.push_back({ HtmlElement(node), {} });
            else if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_TEXT_NODE
                     || node->type == XML_CDATA_SECTION_NODE)
                matches.push_back({ std::nullopt, content(node) });
        }
        break;
    case XPATH_STRING:
    case XPATH_NUMBER:
    case XPATH_BOOLEAN: {
        xmlChar* text = xmlXPathCastToString(result.get());
        matches.push_back({ std::nullopt, text ? reinterpret_cast<const char*>(text) : "" });
        xmlFree(text);
        break;
    }
    default:
        break;
    }
    return matches;
}

SelectablePage::SelectablePage(std::string_view html)
    : m_html(html)
{
}

SelectablePage::~SelectablePage() = default;

std::string SelectablePage::take(std::string_view marker, SelectedAs as, std::string_view joiner)
{
    const Selector selector = Selector::parse(marker);
    if (!m_document)
        m_document = HtmlDocument::loadPage(m_html);
    if (!m_document)
        return {};
    std::string out;
    bool first = true;
    for (const auto& match : selector.select(*m_document)) {
        std::string piece;
        switch (as) {
        case SelectedAs::Text:
            return match.element ? match.element->text() : match.value;
        case SelectedAs::Link:
            return match.element ? match.element->attribute("href") : match.value;
        case SelectedAs::InnerHtml:
            piece = match.element ? match.element->innerHtml() : match.value;
            break;
        case SelectedAs::OuterHtml:
            piece = match.element ? match.element->outerHtml() : match.value;
            break;
        }
        if (!first)
            out += joiner;
        out += piece;
        first = false;
    }
    return out;
}

} // namespace gw::html
